'use strict';
// The horse race: horses "1" to "12" as results on a 90-second clock with a booster now and then,
// ten times the stake on the drawn horse times the booster, the previous-bets restore per horse,
// and the reprint's lines per horse.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, assertDrawsPay, USER1 } = require('../support/harness');

const GAME = 'galdrin';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

const bet = (draws) => h.bet(draws, { gameId: GAME });

test('the race is approved, draws a horse of twelve on a 90-second clock with its booster', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === GAME && g.gameName === 'Galdrin'));
  const timer = (await h.get(`/api/app/gettimer?gameId=${GAME}`)).json;
  assert.equal(timer.totalTimer, 90);
  assert.match(String(timer.time), /^[0-9]+(\.[0-9]+)?$/);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${GAME}&limit=10`)).json;
  assert.equal(history.data.length, 10);
  for (const d of history.data) {
    assert.ok(Number(d.drawno) >= 1 && Number(d.drawno) <= 12 && String(Number(d.drawno)) === d.drawno, d.drawno);
    assert.ok(Number.isInteger(d.booster));
  }
  await h.closeWith(GAME, '7', 3);
  const r = (await h.get(`/api/app/winresult?gameId=${GAME}&adminId=a`)).json;
  assert.equal(r.data[0].drawno, '7');
  assert.equal(r.data[0].booster, 3);
  for (const wrong of ['0', '13', '07', 'H7']) {
    const refused = await h.control('POST', 'next-result', { gameId: GAME, drawno: wrong }).catch((e) => e);
    assert.ok(refused instanceof Error, wrong);
  }
  const group = await bet([line('AllOddBet', 10)]);
  assert.equal(group.json.success, false);
});

test('the drawn horse pays ten times its stake, times the booster; the others lose', async () => {
  const cases = [
    { drawno: '7', booster: 1, win: 200 },
    { drawno: '7', booster: 3, win: 600 },
    { drawno: '12', booster: 2, win: 100 },
    { drawno: '4', booster: 2, win: 0 },
  ];
  // Two lines of horse 7 (a rebet onto a staked horse) count together.
  await assertDrawsPay(h, GAME, [line('7', 10), line('12', 5), line('7', 10)], cases);
});

test('previous bets and a reprint give each horse once with its summed points', async () => {
  const sold = (await bet([line('3', 20), line('11', 10), line('3', 5)])).json;
  const previous = (await h.get(`/api/app/previousbets?userId=${USER1}&gameId=${GAME}`)).json;
  assert.deepEqual(
    previous.data.sort((a, b) => Number(a.drawno) - Number(b.drawno)),
    [
      { drawno: '3', sumDrawQty: 25 },
      { drawno: '11', sumDrawQty: 10 },
    ],
  );
  const r = (await h.get(`/api/app/printticket?ticketid=${sold.ticketData.ticketid}&id=${USER1}`)).json;
  assert.equal(r.ticketData[0].playpoints, '35');
  assert.deepEqual(r.drawData, [
    { drawno: '3', drawtotal: 25 },
    { drawno: '11', drawtotal: 10 },
  ]);
});
