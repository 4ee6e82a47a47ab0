'use strict';
// The control API under /__control/ that tests use to steer the stand-in (JSON in, JSON out).
// Each handler gets (service, body, query) and returns the fields of an { ok: true, ... } reply;
// bad input is thrown as BadInput (400), an unknown user or game as Unknown (404).

const { BadInput, Unknown } = require('./errors');
const { kindOf } = require('./games');

const FAULT_BODY_KINDS = ['malformed', 'non-object', 'empty'];
// Faults that let the request take effect and then lose its answer.
const FAULT_AFTER_KINDS = ['drop', 'truncate', 'status'];

function text(body, key) {
  const v = body[key];
  if (typeof v !== 'string' || v === '') throw new BadInput(`"${key}" must be a non-empty text`);
  return v;
}

function number(body, key, { min = -Infinity, max = Infinity, integer = false } = {}) {
  const v = body[key];
  if (typeof v !== 'number' || !Number.isFinite(v) || v < min || v > max || (integer && !Number.isInteger(v))) {
    throw new BadInput(`"${key}" must be a${integer ? ' whole' : ''} number from ${min} to ${max}`);
  }
  return v;
}

/** The account named by "userId" or "username". */
function accountOf(service, body) {
  const a = body.userId !== undefined
    ? service.state.accounts.get(text(body, 'userId'))
    : service.state.accountByName(text(body, 'username'));
  if (!a) throw new Unknown('No such account');
  return a;
}

function gameOf(service, body) {
  const g = service.state.gamesById.get(text(body, 'gameId'));
  if (!g) throw new Unknown('No such game');
  return g;
}

function snapshot(service) {
  const s = service.state;
  const now = s.now();
  return {
    accounts: [...s.accounts.values()].map((a) => ({ _id: a._id, username: a.username, balance: a.balance, deviceId: a.deviceId })),
    games: s.games.map((g) => {
      const c = s.clocks.get(g.gameId);
      const d = c.current(now);
      return {
        gameId: g.gameId,
        drawId: d._id,
        secondsLeft: (d.endAt - now) / 1000,
        open: c.isOpen(now),
        result: d.result,
        queuedResults: c.fixed.length,
      };
    }),
    tickets: [...s.tickets.values()].map((t) => ({
      ticketid: t.ticketid, userId: t.userId, gameId: t.gameId, drawId: t.drawId, stake: t.stake, status: t.status, win: t.win,
    })),
  };
}

const controlRoutes = {
  'GET /__control/state': (service) => snapshot(service),

  'POST /__control/reset': (service) => {
    service.reset();
    return {};
  },

  'POST /__control/next-result': (service, body) => {
    const g = gameOf(service, body);
    const drawno = text(body, 'drawno');
    if (!kindOf(g).isResult(drawno)) throw new BadInput(`"${drawno}" is not a result of ${g.gameId} (for example "${kindOf(g).example}")`);
    const fixed = { drawno };
    if (body.booster !== undefined) fixed.booster = number(body, 'booster', { min: 0, max: 100, integer: true });
    service.state.clocks.get(g.gameId).queueResult(fixed);
    return {};
  },

  // A won ticket on the newest decided draw: part of the temporary win to take, a ticket to claim
  // by id, a win for claim-all.
  'POST /__control/win': (service, body) => {
    const a = accountOf(service, body);
    const g = gameOf(service, body);
    const win = number(body, 'win', { min: 0.01, max: 1e9 });
    const stake = body.stake === undefined ? 1 : number(body, 'stake', { min: 0, max: 1e9 });
    const t = service.state.fileWin(a._id, g.gameId, win, stake);
    return { ticketid: t.ticketid, drawno: t.result.drawno };
  },

  'POST /__control/seconds-left': (service, body) => {
    const g = gameOf(service, body);
    const seconds = number(body, 'seconds', { min: 0, max: 86400 });
    const clock = service.state.clocks.get(g.gameId);
    clock.setSecondsLeft(seconds, service.state.now());
    return { drawId: clock.current(service.state.now())._id };
  },

  'POST /__control/bind': (service, body) => {
    const a = accountOf(service, body);
    if (typeof body.deviceId !== 'string') throw new BadInput('"deviceId" must be a text');
    a.deviceId = body.deviceId;
    return {};
  },

  'POST /__control/balance': (service, body) => {
    const a = accountOf(service, body);
    a.balance = number(body, 'balance', { min: 0 });
    return {};
  },

  'GET /__control/faults': (service) => ({ faults: service.faults }),

  'POST /__control/faults': (service, body) => {
    const path = text(body, 'path');
    if (!path.startsWith('/')) throw new BadInput('"path" must start with "/"');
    const f = { path, times: body.times === undefined ? 1 : number(body, 'times', { min: 1, max: 1e6, integer: true }) };
    if (body.status !== undefined) f.status = number(body, 'status', { min: 100, max: 599, integer: true });
    if (body.delayMs !== undefined) f.delayMs = number(body, 'delayMs', { min: 0, max: 120000, integer: true });
    if (body.body !== undefined) {
      if (!FAULT_BODY_KINDS.includes(body.body)) throw new BadInput(`"body" must be one of ${FAULT_BODY_KINDS.join(', ')}`);
      f.body = body.body;
    }
    if (body.rawBody !== undefined) {
      if (typeof body.rawBody !== 'string') throw new BadInput('"rawBody" must be a text');
      f.rawBody = body.rawBody;
    }
    if (body.drop !== undefined) f.drop = body.drop === true;
    if (body.after !== undefined) {
      if (!FAULT_AFTER_KINDS.includes(body.after)) throw new BadInput(`"after" must be one of ${FAULT_AFTER_KINDS.join(', ')}`);
      f.after = body.after;
    }
    if (!f.status && !f.delayMs && f.body === undefined && f.rawBody === undefined && !f.drop && !f.after) {
      throw new BadInput('a fault needs one of "status", "delayMs", "body", "rawBody", "drop", "after"');
    }
    service.addFault(f);
    return {};
  },

  'DELETE /__control/faults': (service) => {
    service.faults = [];
    return {};
  },

  'GET /__control/requests': (service, body, query) => {
    const path = query.get('path');
    const since = Number(query.get('since') || 0);
    return { requests: service.requests.filter((r) => r.seq > since && (path === null || r.path === path)) };
  },

  'DELETE /__control/requests': (service) => {
    service.requests = [];
    return {};
  },

  'GET /__control/realtime': (service) => ({ value: service.realtime.get('/'), streams: service.realtime.streams.size }),

  'POST /__control/realtime': (service, body) => {
    const rt = service.realtime;
    if (body.cancel !== undefined) {
      rt.cancel(typeof body.cancel === 'string' ? body.cancel : 'Permission denied');
      return {};
    }
    const path = body.path === undefined ? '' : body.path;
    if (typeof path !== 'string') throw new BadInput('"path" must be a text');
    if (body.patch !== undefined) {
      if (body.patch === null || typeof body.patch !== 'object' || Array.isArray(body.patch)) throw new BadInput('"patch" must be an object');
      rt.patch(path, body.patch);
      return {};
    }
    if (!('value' in body)) throw new BadInput('a realtime change needs "value", "patch" or "cancel"');
    rt.set(path, body.value);
    return {};
  },

  'GET /__control/presence': (service) => ({ sockets: service.presence ? service.presence.list() : [] }),

  'POST /__control/presence/disconnect': (service, body) => {
    const userId = body.userId === undefined ? null : text(body, 'userId');
    return { disconnected: service.presence ? service.presence.disconnect(userId) : 0 };
  },
};

module.exports = { controlRoutes };
