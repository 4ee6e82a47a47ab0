'use strict';
// The fruit game: numbers 1 to 12 as results with a booster on a 90-second clock, ten times the
// stake on the drawn number times the booster, and the side bets' names refused as lines (the
// terminal sends the numbers they cover).
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, assertDrawsPay } = require('../support/harness');

const GAME = 'sornabel';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

const bet = (draws) => h.bet(draws, { gameId: GAME });

test('the fruit game is approved and draws numbers 1 to 12 with a booster on a 90-second clock', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === GAME && g.gameName === 'Sornabel'));
  const timer = (await h.get(`/api/app/gettimer?gameId=${GAME}`)).json;
  assert.equal(timer.totalTimer, 90);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${GAME}&limit=10`)).json;
  assert.equal(history.data.length, 10);
  for (const d of history.data) {
    assert.match(d.drawno, /^([1-9]|1[0-2])$/);
    assert.ok(Number.isInteger(d.booster) && d.booster >= 1, `booster ${d.booster}`);
  }
  await h.closeWith(GAME, '12', 3);
  const r = (await h.get(`/api/app/winresult?gameId=${GAME}&adminId=a`)).json;
  assert.equal(r.data[0].drawno, '12');
  assert.equal(r.data[0].booster, 3);
  for (const wrong of ['0', '13', 'AllRedBet']) {
    const refused = await h.control('POST', 'next-result', { gameId: GAME, drawno: wrong }).catch((e) => e);
    assert.ok(refused instanceof Error, wrong);
  }
  assert.equal((await bet([line('AllOddBet', 10)])).json.success, false);
});

test('the drawn number pays ten times its stake, times the booster; other numbers lose', async () => {
  const cases = [
    { drawno: '7', booster: 1, win: 200 },
    { drawno: '7', booster: 3, win: 600 },
    { drawno: '12', booster: 5, win: 250 },
    { drawno: '2', booster: 2, win: 0 },
  ];
  // A side bet's numbers arrive as their own lines; two lines of 7 count together.
  await assertDrawsPay(h, GAME, [line('7', 10), line('12', 5), line('7', 10)], cases);
});
