'use strict';
// Outcomes other than success that a handler throws; the HTTP layer turns each into a reply.

/** Bad input: missing or malformed fields, queries or bodies (400). */
class BadInput extends Error {}

/** An unknown user or game (404, or a refusal where the reply's flag carries it). */
class Unknown extends Error {}

/** The server refuses the operation: the reply's flag is false and carries this message (200). */
class Refusal extends Error {}

module.exports = { BadInput, Unknown, Refusal };

/** A reply with its own status code, returned by a handler instead of a plain 200 body. */
class Reply {
  constructor(status, body) {
    this.status = status;
    this.body = body;
  }
}

module.exports.Reply = Reply;
