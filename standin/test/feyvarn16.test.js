'use strict';
// The sixteen-card game: card codes as results, one line per card stake (two lines of one card
// add up), the previous-bets restore summed per card, 15 times the stake on the drawn card times
// the booster, and the reprint's lines per card.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, assertDrawsPay, USER1 } = require('../support/harness');

const GAME = 'feyvarn16';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

const bet = (draws) => h.bet(draws, { gameId: GAME });
const previous = async () => (await h.get(`/api/app/previousbets?userId=${USER1}&gameId=${GAME}`)).json;

test('the card game is approved, draws card codes on a 90-second clock and refuses other codes', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === GAME && g.gameName === 'Feyvarn16'));
  const timer = (await h.get(`/api/app/gettimer?gameId=${GAME}`)).json;
  assert.equal(timer.totalTimer, 90);
  assert.match(String(timer.time), /^[0-9]+(\.[0-9]+)?$/);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${GAME}&limit=10`)).json;
  assert.equal(history.data.length, 10);
  for (const d of history.data) assert.match(d.drawno, /^[AJQK][SHDC]$/);
  await h.closeWith(GAME, 'KH', 3);
  const r = (await h.get(`/api/app/winresult?gameId=${GAME}&adminId=a`)).json;
  assert.equal(r.data[0].drawno, 'KH');
  assert.equal(r.data[0].booster, 3);
  for (const wrong of ['10H', 'KX', 'K', '7']) {
    const refused = await h.control('POST', 'next-result', { gameId: GAME, drawno: wrong }).catch((e) => e);
    assert.ok(refused instanceof Error, wrong);
  }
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
  assert.deepEqual(await previous(), { success: true, data: [] });
  await bet([line('KH', 5), line('AS', 10)]);
  await bet([line('KH', 10)]);
  const r = await previous();
  assert.deepEqual(
    r.data.sort((a, b) => a.drawno.localeCompare(b.drawno)),
    [
      { drawno: 'AS', sumDrawQty: 10 },
      { drawno: 'KH', sumDrawQty: 15 },
    ],
  );
  await h.control('POST', 'seconds-left', { gameId: GAME, seconds: 2 });
  assert.deepEqual((await previous()).data, []);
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
