'use strict';
// The twelve-animal game: numbers 1 to 12 as results on a 60-second clock, ten times the stake on
// the drawn animal times the booster, the previous-bets restore summed per number, the day's
// history newest first (the screen cancels the first ticket it lists) and the cancel of a ticket
// of the open draw only.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, assertDrawsPay, assertGameDraws, assertPreviousBetsSummed, USER1 } = require('../support/harness');

const GAME = 'trevasso2';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

const bet = (draws) => h.bet(draws, { gameId: GAME });
const today = () => new Date(Date.now() - new Date().getTimezoneOffset() * 60000).toISOString().slice(0, 10);

test('the animal game is approved, draws 1 to 12 on a 60-second clock and refuses other numbers', async () => {
  await assertGameDraws(h, GAME, {
    name: 'Trevasso2',
    totalTimer: 60,
    eachResult: (d) => assert.ok(Number(d.drawno) >= 1 && Number(d.drawno) <= 12 && String(Number(d.drawno)) === d.drawno, d.drawno),
    next: ['12', 2],
    refused: ['13', '0', '07', 'Lion'],
  });
});

test('the drawn animal pays ten times its stake, times the booster; the others lose', async () => {
  const cases = [
    { drawno: '3', booster: 1, win: 300 },
    { drawno: '3', booster: 2, win: 600 },
    { drawno: '11', booster: 1, win: 50 },
    { drawno: '5', booster: 2, win: 0 },
  ];
  // Two lines of 3 (a rebet onto a staked animal) count together.
  await assertDrawsPay(h, GAME, [line('3', 10), line('11', 5), line('3', 20)], cases);
});

test('previous bets sum the open draw per number, and are gone once the draw closes', async () => {
  await assertPreviousBetsSummed(h, GAME, [[line('3', 10), line('12', 40)], [line('3', 15)]], [
    { drawno: '3', sumDrawQty: 25 },
    { drawno: '12', sumDrawQty: 40 },
  ]);
});

test('the day history lists the newest ticket first, and only an open draw ticket can be cancelled', async () => {
  const first = (await bet([line('1', 10)])).json.ticketData.ticketid;
  const second = (await bet([line('2', 10)])).json.ticketData.ticketid;
  const url = `/api/app/gamehistory?id=${USER1}&startDate=${today()}&endDate=${today()}&gameId=${GAME}&limit=10`;
  const listed = (await h.get(url)).json.data.map((t) => t.ticketId);
  assert.deepEqual(listed.slice(0, 2), [second, first]);
  const cancelled = await h.post('/api/app/cancelticket', `ticketid=${second}&id=${USER1}`, {
    'Content-Type': 'application/x-www-form-urlencoded',
  });
  assert.equal(cancelled.json.success, true);
  await h.control('POST', 'seconds-left', { gameId: GAME, seconds: 5 });
  const late = await h.post('/api/app/cancelticket', `ticketid=${first}&id=${USER1}`, {
    'Content-Type': 'application/x-www-form-urlencoded',
  });
  assert.equal(late.json.success, false);
});
