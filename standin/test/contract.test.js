'use strict';
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start, USER1, BRISOLA } = require('../support/harness');

const seed = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'seed.json'), 'utf8'));
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset());

test('the timer of every game: time left as its game reads it, draw length as a number', async () => {
  const secondsText = /^[0-9]+(\.[0-9])?$/;
  const minutesText = /^[0-5][0-9]:[0-5][0-9]$/;
  for (const g of seed.games) {
    await h.control('POST', 'seconds-left', { gameId: g.gameId, seconds: 75 });
    const r = (await h.get(`/api/app/gettimer?gameId=${g.gameId}`)).json;
    assert.deepEqual(Object.keys(r), ['time', 'totalTimer', 'gameId', 'type', 'format'], g.gameId);
    assert.equal(r.totalTimer, g.drawSeconds, g.gameId);
    assert.equal(r.gameId, g.gameId);
    if (g.timerFormat === 'mm:ss') {
      assert.match(r.time, minutesText, g.gameId);
      assert.ok(['01:15', '01:14'].includes(r.time), `${g.gameId} ${r.time}`);
      assert.equal(r.format, 'minutes');
    } else {
      assert.match(r.time, secondsText, g.gameId);
      assert.ok(Number(r.time) > 74 && Number(r.time) <= 75, `${g.gameId} ${r.time}`);
      assert.equal(r.format, 'seconds');
    }
  }
});

test('draw lengths of the games', () => {
  const lengths = Object.fromEntries(seed.games.map((g) => [g.gameName, g.drawSeconds]));
  assert.equal(lengths.Brisola, 60);
  for (const name of ['Pellisk', 'Morvayne', 'Feyvarn16', 'Feyvarn12', 'Kestimo', 'Sornabel', 'Galdrin']) assert.equal(lengths[name], 90, name);
  for (const name of ['Trevasso1', 'Trevasso2', 'Hestran', 'Yarvo', 'Quenmar']) assert.equal(lengths[name], 60, name);
});

test('the next draw is the one that ends next, and the timer counts down to it', async () => {
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 30 });
  const next = (await h.get(`/api/app/nextdraw?gameId=${BRISOLA}`)).json;
  assert.deepEqual(Object.keys(next.data[0]), ['_id', 'timeopen', 'timeclose']);
  assert.match(next.data[0].timeopen, /^(0[1-9]|1[0-2]):[0-5][0-9]$/);
  assert.match(next.data[0].timeclose, /^(AM|PM)$/);
  const first = Number((await h.get(`/api/app/gettimer?gameId=${BRISOLA}`)).json.time);
  await new Promise((r) => setTimeout(r, 1100));
  const second = Number((await h.get(`/api/app/gettimer?gameId=${BRISOLA}`)).json.time);
  assert.ok(first - second >= 0.9 && first - second <= 1.5, `${first} then ${second}`);
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 0 });
  const after0 = (await h.get(`/api/app/nextdraw?gameId=${BRISOLA}`)).json.data[0];
  assert.notEqual(after0._id, next.data[0]._id);
  assert.ok(Number((await h.get(`/api/app/gettimer?gameId=${BRISOLA}`)).json.time) > 59);
});

test('results are written in the form of each game', async () => {
  const forms = {
    digit: /^[0-9]$/,
    number12: /^([1-9]|1[0-2])$/,
    roulette: /^([0-9]|[12][0-9]|3[0-6]|00)$/,
    card16: /^[AJQK][SHDC]$/,
    card12: /^[JQK][SHDC]$/,
    triple: /^[0-9]-[0-9]-[0-9]$/,
    chart: /^[0-9]{3}-[0-9]$/,
  };
  for (const g of seed.games) {
    const data = (await h.get(`/api/app/lastresults?adminId=a&gameId=${g.gameId}&limit=10`)).json.data;
    assert.equal(data.length, 10);
    for (const d of data) {
      assert.match(d.drawno, forms[g.kind], `${g.gameId} ${d.drawno}`);
      // Brisola's ordinary draws carry booster 0 (its booster draws come only from the control API).
      const ordinary = g.ordinaryBooster === undefined ? 1 : g.ordinaryBooster;
      assert.ok(Number.isInteger(d.booster) && d.booster >= ordinary, g.gameId);
      if (g.gameId === BRISOLA) assert.equal(d.booster, 0, `${g.gameId} ${d._id}`);
    }
  }
});

test('bad requests get 400 or 404 with a message and the right flag key', async () => {
  const cases = [
    ['GET', '/api/app/getBalance', 400, 'success'],
    ['GET', '/api/app/getBalance?id=', 400, 'success'],
    ['GET', '/api/app/checkdeviceid?userId=', 400, 'status'],
    ['GET', '/api/app/checkdeviceid?userId=nobody', 404, 'status'],
    ['GET', '/api/app/logout', 400, 'status'],
    ['GET', '/api/app/gettimer?gameId=nogame', 404, 'success'],
    ['GET', '/api/app/gettimer', 400, 'success'],
    ['GET', `/api/app/lastresults?gameId=${BRISOLA}`, 400, 'success'],
    ['GET', `/api/app/lastresults?adminId=a&gameId=${BRISOLA}&limit=x`, 400, 'success'],
    ['GET', `/api/app/winresult?gameId=${BRISOLA}&adminId=`, 400, 'success'],
    ['GET', `/api/app/tempwinamount?id=${USER1}`, 400, 'success'],
    ['GET', `/api/app/tempwinamount?id=nobody&gameId=${BRISOLA}`, 404, 'success'],
    ['GET', `/api/app/gamehistory?id=${USER1}&startDate=2025-13-01&endDate=2025-01-01&gameId=${BRISOLA}`, 400, 'success'],
    ['GET', `/api/app/accounts?id=${USER1}&startDate=2025-01-01&gameId=${BRISOLA}`, 400, 'success'],
    ['GET', `/api/app/totalsinfo?fromdate=2025-02-30&todate=2025-03-01&userId=${USER1}`, 400, 'success'],
    ['GET', '/api/app/ticketdetails?ticketId=123', 200, 'success'],
    ['POST', '/api/app/claim', 400, 'success', '{"ticketid":'],
    ['POST', '/api/app/claim', 400, 'success', '42'],
    ['POST', '/api/app/allclaimbet', 400, 'success', '{"userId":"x"}'],
    ['POST', '/api/app/changepassword', 400, 'success', '{}'],
    ['GET', '/api/app/unknown', 404, 'success'],
    ['POST', '/api/app/getBalance?id=x', 405, 'success'],
    ['GET', '//api/app/getBalance?id=x', 404, 'success'],
  ];
  for (const [method, p, status, flag, body] of cases) {
    const r = await h.call(method, p, { body });
    assert.equal(r.status, status, `${method} ${p}`);
    assert.equal(r.json[flag], false, `${method} ${p} flag`);
    assert.equal(typeof r.json.message, 'string', `${method} ${p} message`);
  }
});

test('an oversized body is refused and the server keeps serving', async () => {
  const r = await h.post('/api/app/login', 'x'.repeat(2 * 1024 * 1024));
  assert.equal(r.status, 413);
  assert.equal((await h.get(`/api/app/getBalance?id=${USER1}`)).status, 200);
});

test('escaped query values arrive as one value each', async () => {
  const odd = 'a&b=c d';
  const r = await h.get(`/api/app/active-players?gameId=${encodeURIComponent(odd)}`);
  assert.equal(r.json.gameId, odd);
});
