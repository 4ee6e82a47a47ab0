'use strict';
// The sixteen-card game: card codes as results, one line per card stake (two lines of one card
// add up), the previous-bets restore summed per card, 15 times the stake on the drawn card times
// the booster, and the reprint's lines per card.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, assertDrawsPay, assertGameDraws, assertPreviousBetsSummed, USER1 } = require('../support/harness');

const GAME = 'feyvarn16';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

const bet = (draws) => h.bet(draws, { gameId: GAME });

test('the card game is approved, draws card codes on a 90-second clock and refuses other codes', async () => {
  await assertGameDraws(h, GAME, {
    name: 'Feyvarn16',
    totalTimer: 90,
    eachResult: (d) => assert.match(d.drawno, /^[AJQK][SHDC]$/),
    next: ['KH', 3],
    refused: ['10H', 'KX', 'K', '7'],
  });
  const bad = await bet([line('AllHeartBet', 5)]);
  assert.equal(bad.json.success, false);
});

test('the drawn card pays 15 times its stake, times the booster; other cards lose', async () => {
  const cases = [
    { drawno: 'KH', booster: 1, win: 150 },
    { drawno: 'KH', booster: 3, win: 450 },
    { drawno: 'AS', booster: 2, win: 375 },
    { drawno: 'QD', booster: 2, win: 0 },
  ];
  // Two lines of KH (a rebet onto a staked card) count together.
  await assertDrawsPay(h, GAME, [line('KH', 5), line('AS', 12.5), line('KH', 5)], cases);
});

test('previous bets sum the open draw per card, and are gone once the draw closes', async () => {
  await assertPreviousBetsSummed(h, GAME, [[line('KH', 5), line('AS', 10)], [line('KH', 10)]], [
    { drawno: 'AS', sumDrawQty: 10 },
    { drawno: 'KH', sumDrawQty: 15 },
  ]);
});

test('a reprint lists each card once with its summed points', async () => {
  const sold = (await bet([line('KH', 5), line('JC', 2.5), line('KH', 10)])).json;
  const r = (await h.get(`/api/app/printticket?ticketid=${sold.ticketData.ticketid}&id=${USER1}`)).json;
  assert.equal(r.ticketData[0].playpoints, '17.5');
  assert.deepEqual(r.drawData, [
    { drawno: 'KH', drawtotal: 15 },
    { drawno: 'JC', drawtotal: 2.5 },
  ]);
});
