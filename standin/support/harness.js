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
    /** Signs in; `userDevice` "Exe" is a desk (printer-mode) build, "Apk" the mobile one. */
    login: (username = 'retailer1', password = 'counter-one', deviceId = 'device-A', userDevice = 'Exe') =>
      call('POST', '/api/app/login', { body: { username, password, deviceId, userDevice } }),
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

/**
 * Previous bets of `gameId` as a screen restores them: none at first; after each of `sales` (lists
 * of lines) is sold, the open draw's stakes summed per position as `expected` ({ drawno,
 * sumDrawQty }, in any order); none once bets close.
 */
async function assertPreviousBetsSummed(h, gameId, sales, expected) {
  const previous = async () => (await h.get(`/api/app/previousbets?userId=${USER1}&gameId=${gameId}`)).json;
  assert.deepEqual(await previous(), { success: true, data: [] });
  for (const lines of sales) await h.bet(lines, { gameId });
  const byNumber = (a, b) => a.drawno.localeCompare(b.drawno);
  assert.deepEqual((await previous()).data.sort(byNumber), [...expected].sort(byNumber));
  await h.control('POST', 'seconds-left', { gameId, seconds: 2 });
  assert.deepEqual((await previous()).data, []);
}

/** A create-bet line on one position. */
const line = (drawno, drawtotal) => ({ drawno, drawqty: 1, drawtotal, label: String(drawtotal) });

/**
 * A game's draws as its screen meets them: approved as `name`, a draw of `totalTimer` seconds with a
 * numeric time, `limit` last results each passing `eachResult`, the result fixed by `next`
 * ([drawno, booster]) given back by the win result, and every draw number of `refused` refused as
 * a result.
 */
async function assertGameDraws(h, gameId, { name, totalTimer, limit = 10, eachResult, next, refused }) {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === gameId && g.gameName === name));
  const timer = (await h.get(`/api/app/gettimer?gameId=${gameId}`)).json;
  assert.equal(timer.totalTimer, totalTimer);
  assert.match(String(timer.time), /^[0-9]+(\.[0-9]+)?$/);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${gameId}&limit=${limit}`)).json;
  assert.equal(history.data.length, limit);
  for (const d of history.data) eachResult(d);
  const [drawno, booster] = next;
  await h.closeWith(gameId, drawno, booster);
  const r = (await h.get(`/api/app/winresult?gameId=${gameId}&adminId=a`)).json;
  assert.equal(r.data[0].drawno, drawno);
  assert.equal(r.data[0].booster, booster);
  for (const wrong of refused) {
    const refusal = await h.control('POST', 'next-result', { gameId, drawno: wrong }).catch((e) => e);
    assert.ok(refusal instanceof Error, wrong);
  }
}

module.exports = { start, line, assertDrawsPay, assertGameDraws, assertPreviousBetsSummed, USER1, USER2, ADMIN1, BRISOLA };
