'use strict';
// The twelve-picture game's card row and day results: the row holds the results of the current
// run of twelve draws of the day, card 1 first, and starts again on card 1 after the twelfth; the
// day's list holds every result of the asked day, newest first, with its draw time.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { resultCount, dayResults } = require('../lib/yarvo');
const { start } = require('../support/harness');

const NOON = new Date(2026, 2, 5, 12, 0, 0).getTime();
const MINUTE = 60000;

/** A state whose game ended `n` draws today, one a minute up to noon, and two yesterday. */
function stateWith(n) {
  const ended = [];
  for (let k = 0; k < n; k++) ended.push({ _id: `d${k}`, endAt: NOON - k * MINUTE, result: { drawno: String((k % 12) + 1), booster: 1, color: '' } });
  const yesterday = new Date(2026, 2, 4, 23, 59).getTime();
  ended.push({ _id: 'y1', endAt: yesterday, result: { drawno: '5', booster: 1, color: '' } });
  return { now: () => NOON + 1000, clock: () => ({ ended: () => ended }) };
}

test('the row counts the results of the current run of twelve, card 1 first', () => {
  const cases = [
    { n: 0, count: 0, first: undefined },
    { n: 3, count: 3, first: '3' },
    { n: 12, count: 12, first: '12' },
    { n: 13, count: 1, first: '1' },
  ];
  for (const c of cases) {
    const r = resultCount(stateWith(c.n), 'yarvo');
    assert.equal(r.success, true);
    assert.equal(r.currentCount, c.count, `n=${c.n}`);
    assert.equal(r.totalTodayResults, c.n, `n=${c.n}`);
    assert.equal(r.data.length, c.count);
    assert.equal(r.data[0] && r.data[0].drawno, c.first, `n=${c.n}`);
    // The newest result is on the last card of the run.
    if (c.count) assert.equal(r.data[c.count - 1]._id, 'd0');
  }
});

test('the day results list every result of that day, newest first, with its time', () => {
  const r = dayResults(stateWith(3), 'yarvo', '2026-03-05');
  assert.equal(r.success, true);
  assert.equal(r.count, 3);
  assert.deepEqual(r.data.map((d) => d.drawno), ['1', '2', '3']);
  assert.match(r.data[0].time, /^12:00 ?PM$/i);
  assert.equal(r.data[0].gameid, 'yarvo');
  assert.equal(dayResults(stateWith(3), 'yarvo', '2026-03-04').count, 1);
  assert.equal(dayResults(stateWith(3), 'yarvo', '2026-03-06').data.length, 0);
});

let h;
before(async () => {
  h = await start();
});
after(() => h.close());

test('the game is approved and its row and day answer on their paths, the date checked', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === 'yarvo' && g.gameName === 'Yarvo'));
  const count = (await h.get('/api/app/declareresultcount?adminId=a&gameId=yarvo')).json;
  assert.equal(count.success, true);
  assert.ok(count.currentCount >= 0 && count.currentCount <= 12);
  const bad = await h.get('/api/app/dayresults?adminId=a&gameId=yarvo&date=5-3-2026');
  assert.equal(bad.json.success, false);
});
