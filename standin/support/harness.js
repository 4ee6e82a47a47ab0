'use strict';
// Test harness: a stand-in on a free port of 127.0.0.1 with a fixed seed, and small request helpers.

const assert = require('node:assert/strict');
const { startServer } = require('../server');

const USER1 = '6650f0a1c2d3e4f5a6b70001';
const USER2 = '6650f0a1c2d3e4f5a6b70002';
const ADMIN1 = '6650f0a1c2d3e4f5a6b7a001';
const BRISOLA = 'wbzegyzA';

/** Starts a server; the returned object's close() must be awaited at the end of the test file. */
async function start(opts = {}) {
  const srv = await startServer({ seed: 42, ...opts });
  const base = `http://127.0.0.1:${srv.port}`;

  async function call(method, path, { body, headers = {} } = {}) {
    const res = await fetch(base + path, {
      method,
      headers: body === undefined ? headers : { 'Content-Type': 'application/json', ...headers },
      body: body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body),
    });
    const text = await res.text();
    let json;
    try {
      json = JSON.parse(text);
    } catch {
      json = undefined;
    }
    return { status: res.status, text, json };
  }

  const h = {
    port: srv.port,
    base,
    service: srv.service,
    close: srv.close,
    call,
    get: (path) => call('GET', path),
    post: (path, body, headers) => call('POST', path, { body, headers }),
    /** A control call that must succeed; returns its JSON reply. */
    async control(method, path, body) {
      const r = await call(method, `/__control/${path}`, { body });
      if (r.status !== 200) throw new Error(`control ${path} failed: ${r.status} ${r.text}`);
      return r.json;
    },
    login: (username = 'retailer1', password = 'counter-one', deviceId = 'device-A') =>
      call('POST', '/api/app/login', { body: { username, password, deviceId, userDevice: 'Exe' } }),
    balance: async (id = USER1) => (await call('GET', `/api/app/getBalance?id=${id}`)).json.balance,
    bet: (draws, { userId = USER1, gameId = BRISOLA } = {}) =>
      call('POST', '/api/app/createbet', {
        body: { userId, adminId: ADMIN1, gameId, totalBet: String(draws.reduce((s, d) => s + d.drawtotal, 0)), draws },
      }),
    /** Back to the seed, with the draws of `games` far from their close so a test's bets are taken. */
    async reset(games = [BRISOLA, 'pellisk']) {
      await h.control('POST', 'reset');
      for (const gameId of games) await h.control('POST', 'seconds-left', { gameId, seconds: 600 });
    },
    /** Fixes the current draw's result and lets the draw close (seconds left below the close). */
    async closeWith(gameId, drawno, booster = 1) {
      await h.control('POST', 'next-result', { gameId, drawno, booster });
      await h.control('POST', 'seconds-left', { gameId, seconds: 3 });
    },
    /** The temporary-win reply of the user's last closed draw of `gameId`. */
    tempWin: async (gameId, id = USER1) => (await call('GET', `/api/app/tempwinamount?id=${id}&gameId=${gameId}`)).json,
  };
  return h;
}

/**
 * For each case ({ drawno, booster, win }): a fresh seed, `lines` sold on `gameId`, the draw closed
 * on the case's result; the temporary win must then be the case's `win` for the lines' stake.
 */
async function assertDrawsPay(h, gameId, lines, cases) {
  const playamount = lines.reduce((s, d) => s + d.drawtotal, 0);
  for (const c of cases) {
    await h.reset([gameId]);
    await h.bet(lines, { gameId });
    await h.closeWith(gameId, c.drawno, c.booster);
    assert.deepEqual(await h.tempWin(gameId), { success: true, winamount: c.win, playamount }, `${c.drawno} x${c.booster}`);
  }
}

/** A create-bet line on one position. */
const line = (drawno, drawtotal) => ({ drawno, drawqty: 1, drawtotal, label: String(drawtotal) });

module.exports = { start, line, assertDrawsPay, USER1, USER2, ADMIN1, BRISOLA };
