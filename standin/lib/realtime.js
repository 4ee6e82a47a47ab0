'use strict';
// A stand-in for the hosted realtime database the terminal's remote switch reads: one JSON tree,
// served at /rtdb/<path>.json as a plain GET or, with "Accept: text/event-stream", as the
// database's streaming form: a first "put" {"path":"/","data":<value>} with the value at the
// location, then a "put" or "patch" for every change below it, "keep-alive" every 30 s, and
// "cancel" when the control API says so. The control API sets values (see control.js).

const INITIAL = { remoteButtonState: 0 };
const KEEP_ALIVE_MS = 30000;

/** The path's parts: "/a/b" and "a/b" give ["a", "b"]; "" and "/" give []. */
function parts(path) {
  return String(path).split('/').filter((p) => p !== '');
}

function clone(v) {
  return v === undefined ? undefined : JSON.parse(JSON.stringify(v));
}

class Realtime {
  constructor() {
    this.tree = clone(INITIAL);
    this.streams = new Set();
  }

  reset() {
    this.tree = clone(INITIAL);
  }

  /** The value at a path, or null when nothing is there. */
  get(path) {
    let node = this.tree;
    for (const p of parts(path)) {
      if (node === null || typeof node !== 'object' || !(p in node)) return null;
      node = node[p];
    }
    return node === undefined ? null : node;
  }

  /** Sets (null: removes) the value at a path and tells every stream that sees the change. */
  set(path, value) {
    const at = parts(path);
    this.tree = setIn(this.tree, at, value);
    for (const s of this.streams) {
      if (isPrefix(s.at, at)) send(s, 'put', { path: '/' + at.slice(s.at.length).join('/'), data: value });
      else if (isPrefix(at, s.at)) send(s, 'put', { path: '/', data: this.get('/' + s.at.join('/')) });
    }
  }

  /** Sets several children of a path at once, as the database's "patch". */
  patch(path, children) {
    const at = parts(path);
    for (const [k, v] of Object.entries(children)) this.tree = setIn(this.tree, [...at, k], v);
    for (const s of this.streams) {
      if (isPrefix(s.at, at)) send(s, 'patch', { path: '/' + at.slice(s.at.length).join('/'), data: children });
      else if (isPrefix(at, s.at)) send(s, 'put', { path: '/', data: this.get('/' + s.at.join('/')) });
    }
  }

  /** Sends "cancel" with `message` on every stream and ends them. */
  cancel(message) {
    for (const s of [...this.streams]) {
      send(s, 'cancel', message);
      s.res.end();
      this.drop(s);
    }
  }

  /** Ends every stream (server shutdown). */
  close() {
    for (const s of [...this.streams]) {
      s.res.end();
      this.drop(s);
    }
  }

  drop(s) {
    clearInterval(s.timer);
    this.streams.delete(s);
  }

  /** Answers GET /rtdb/<path>.json; returns the status for the request log. */
  handle(req, res, path) {
    const reply = (status, body) => {
      res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
      res.end(JSON.stringify(body));
      return status;
    };
    if (req.method !== 'GET') return reply(405, { error: 'Method not allowed' });
    if (!path.endsWith('.json')) return reply(404, { error: 'Not found' });
    const at = parts(path.slice('/rtdb'.length, -'.json'.length));
    if (!(req.headers.accept || '').includes('text/event-stream')) return reply(200, this.get('/' + at.join('/')));
    res.writeHead(200, { 'Content-Type': 'text/event-stream', 'Cache-Control': 'no-cache', Connection: 'keep-alive' });
    const s = { res, at, timer: null };
    s.timer = setInterval(() => send(s, 'keep-alive', null), KEEP_ALIVE_MS);
    this.streams.add(s);
    res.on('close', () => this.drop(s));
    send(s, 'put', { path: '/', data: this.get('/' + at.join('/')) });
    return 200;
  }
}

function isPrefix(prefix, path) {
  return prefix.length <= path.length && prefix.every((p, i) => p === path[i]);
}

function setIn(node, at, value) {
  if (at.length === 0) return value === null ? null : clone(value);
  const out = node !== null && typeof node === 'object' && !Array.isArray(node) ? { ...node } : {};
  const child = setIn(out[at[0]] === undefined ? null : out[at[0]], at.slice(1), value);
  if (child === null || (typeof child === 'object' && Object.keys(child).length === 0)) delete out[at[0]];
  else out[at[0]] = child;
  return out;
}

function send(s, event, data) {
  if (!s.res.writableEnded) s.res.write(`event: ${event}\ndata: ${JSON.stringify(data)}\n\n`);
}

module.exports = { Realtime, INITIAL };
