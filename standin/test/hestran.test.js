'use strict';
// The symbol game as its screen asks for it: approved, symbols 1 to 12 on a 60-second clock, the
// five last results it shows, and the drawn symbol paying ten times its stake times the booster.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, assertDrawsPay } = require('../support/harness');

const GAME = 'hestran';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

test('the symbol game is approved and draws 1 to 12 on a 60-second clock, five results a request', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === GAME && g.gameName === 'Hestran'));
  assert.equal((await h.get(`/api/app/gettimer?gameId=${GAME}`)).json.totalTimer, 60);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${GAME}&limit=5`)).json;
  assert.equal(history.data.length, 5);
  for (const d of history.data) assert.ok(Number(d.drawno) >= 1 && Number(d.drawno) <= 12 && String(Number(d.drawno)) === d.drawno, d.drawno);
});

test('the drawn symbol pays ten times its stake, times the booster; the others lose', async () => {
  const cases = [
    { drawno: '7', booster: 1, win: 200 },
    { drawno: '7', booster: 3, win: 600 },
    { drawno: '1', booster: 2, win: 100 },
    { drawno: '12', booster: 1, win: 0 },
  ];
  await assertDrawsPay(h, GAME, [line('7', 20), line('1', 5)], cases);
});
