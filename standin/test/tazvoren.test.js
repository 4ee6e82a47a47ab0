'use strict';
// The chart game: "XYZ-S" results of the 220-number chart on a 90-second m:ss clock, sales of
// whole-point `qty` lines to the draw named by its time id, a chart number paying 200 and the
// single 9, and the getBetData restore that keeps 5 and 005 apart.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, USER1, ADMIN1 } = require('../support/harness');

const GAME = 'tazvoren';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

const line = (drawno, points) => ({ drawno, qty: points, drawtotal: points });
async function sell(draws) {
  const id = (await h.get(`/api/app/nextdrawnew?gameId=${GAME}&adminId=${ADMIN1}`)).json.nextrdraw[0]._id;
  const totalBet = String(draws.reduce((s, d) => s + d.drawtotal, 0));
  return (await h.post('/api/app/createbetnew', { userId: USER1, adminId: ADMIN1, gameId: GAME, timeid: id, totalBet, draws })).json;
}

test('the chart game draws XYZ-S results of chart numbers on a 90-second m:ss clock', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === GAME && g.gameName === 'Tazvoren'));
  const timer = (await h.get(`/api/app/gettimer?gameId=${GAME}`)).json;
  assert.equal(timer.totalTimer, 90);
  assert.match(String(timer.time), /^[0-9]+:[0-9]{2}$/);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${GAME}&limit=5`)).json;
  assert.equal(history.data.length, 5);
  for (const d of history.data) assert.match(d.drawno, /^[0-9]{3}-[0-9]$/);
});

test('a draw of 250-7 pays the chart number 250 and the single 7, and nothing else', async () => {
  const sold = await sell([line('250', 2), line('7', 3), line('255', 1), line('0', 1)]);
  assert.equal(sold.success, true);
  const ticketid = sold.ticketData[0].ticketid;
  const printed = (await h.get(`/api/app/printticket?ticketid=${ticketid}&id=${USER1}`)).json;
  assert.deepEqual(printed.drawData.map((d) => [d.drawno, d.drawtotal]), [['250', 2], ['7', 3], ['255', 1], ['0', 1]]);
  const open = (await h.get(`/api/app/getBetData?userId=${USER1}&gameId=${GAME}`)).json;
  assert.deepEqual(open.data.map((b) => b._id).sort(), ['0', '250', '255', '7']);
  await h.closeWith(GAME, '250-7');
  await h.control('POST', 'seconds-left', { gameId: GAME, seconds: 0 });
  const details = (await h.get(`/api/app/ticketdetails?ticketId=${ticketid}&gameId=${GAME}`)).json;
  assert.equal(details.data.drawno, '250-7');
  assert.equal(Number(details.data.winPoints), 2 * 200 + 3 * 9);
});
