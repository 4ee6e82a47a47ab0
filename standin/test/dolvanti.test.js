'use strict';
// The triple-digit game: "X-Y-Z" results on a 60-second clock shown as m:ss, lines of one, two or
// three digits paying on the last digit, the last two or all three, and the getBetData restore
// per position (7, 07 and 007 apart), gone once the draw closes.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, USER1 } = require('../support/harness');

const GAME = 'dolvanti';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([GAME]));

const whole = (drawno, points) => ({ drawno, drawqty: points, drawtotal: points });
const bet = (draws) => h.bet(draws, { gameId: GAME });
const betData = async () => (await h.get(`/api/app/getBetData?userId=${USER1}&gameId=${GAME}`)).json;

test('the triple-digit game is approved and draws X-Y-Z results on a 60-second m:ss clock', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === GAME && g.gameName === 'Dolvanti'));
  const timer = (await h.get(`/api/app/gettimer?gameId=${GAME}`)).json;
  assert.equal(timer.totalTimer, 60);
  assert.match(String(timer.time), /^[0-9]+:[0-9]{2}$/);
  const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${GAME}&limit=5`)).json;
  assert.equal(history.data.length, 5);
  for (const d of history.data) assert.match(d.drawno, /^[0-9]-[0-9]-[0-9]$/);
});

test('getBetData lists each position of the open draw by its own digits and forgets them at the close', async () => {
  assert.equal((await bet([whole('7', 10), whole('07', 20), whole('007', 30)])).json.success, true);
  assert.equal((await bet([whole('07', 5)])).json.success, true);
  const open = await betData();
  assert.equal(open.success, true);
  const byId = Object.fromEntries(open.data.map((b) => [b._id, b]));
  assert.deepEqual(Object.keys(byId).sort(), ['007', '07', '7']);
  assert.equal(byId['07'].sumDrawQty, 25);
  assert.equal(byId['7'].resultDrawno, '');
  await h.closeWith(GAME, '5-0-7');
  assert.deepEqual((await betData()).data, []);
});

test('a draw of 5-0-7 pays the triple 507, the double 07 and the single 7 and nothing else', async () => {
  const sold = (await bet([whole('507', 1), whole('07', 1), whole('7', 1), whole('705', 1), whole('70', 1)])).json;
  await h.closeWith(GAME, '5-0-7');
  await h.control('POST', 'seconds-left', { gameId: GAME, seconds: 0 });
  const details = (await h.get(`/api/app/ticketdetails?ticketId=${sold.ticketData.ticketid}&gameId=${GAME}`)).json;
  assert.equal(details.data.drawno, '5-0-7');
  assert.equal(Number(details.data.winPoints), 900 + 90 + 9);
});
