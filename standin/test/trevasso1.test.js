'use strict';
// The animal board: approved for the seeded retailer, 60-second draws of one animal 1 to 12 without
// booster, ten times the stake on the drawn animal, and a reprint's lines per animal.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, USER1 } = require('../support/harness');

const GAME = 'trevasso1';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

test('the animal board is approved, runs 60-second draws and draws only the animals 1 to 12', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === GAME && g.gameName === 'Trevasso1'));
  assert.equal((await h.get(`/api/app/gettimer?gameId=${GAME}`)).json.totalTimer, 60);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${GAME}&limit=10`)).json;
  assert.equal(history.data.length, 10);
  for (const d of history.data) assert.ok(Number(d.drawno) >= 1 && Number(d.drawno) <= 12 && String(Number(d.drawno)) === d.drawno);
  for (const wrong of ['0', '13', '07', 'Lion']) {
    const refused = await h.control('POST', 'next-result', { gameId: GAME, drawno: wrong }).catch((e) => e);
    assert.ok(refused instanceof Error, wrong);
  }
});

test('the drawn animal pays ten times its stake; the ticket reprints its lines per animal', async () => {
  const sold = await h.bet([line('12', 10), line('7', 5)], { gameId: GAME });
  const ticketid = sold.json.ticketData.ticketid;
  await h.closeWith(GAME, '12');
  assert.equal((await h.get(`/api/app/winresult?gameId=${GAME}&adminId=a`)).json.data[0].drawno, '12');
  assert.deepEqual((await h.get(`/api/app/tempwinamount?id=${USER1}&gameId=${GAME}`)).json,
    { success: true, winamount: 100, playamount: 15 });
  const reprint = (await h.get(`/api/app/printticket?ticketid=${ticketid}&id=${USER1}`)).json;
  assert.deepEqual(reprint.drawData.map((d) => [d.drawno, d.drawtotal]).sort(), [['12', 10], ['7', 5]]);
});
