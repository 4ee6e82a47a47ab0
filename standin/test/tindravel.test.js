'use strict';
// The lottery's routes: a sale names the open draw by its time id and is refused for any other
// draw, the ticket array of the reply, the current and next draw times, and the results grid as
// lists of cells that each carry a readable date and time.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { start } = require('../support/harness');

let h;
before(async () => {
  h = await start();
});
after(() => h.close());

test('a sale goes to the open draw named by its time id; another id is refused', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === 'tindravel'));
  const q = `gameId=tindravel&adminId=${login.adminId}`;
  // Bets close shortly before each draw on the real clock: sell well inside an open draw.
  await h.control('POST', 'seconds-left', { gameId: 'tindravel', seconds: 60 });
  const id = (await h.get(`/api/app/nextdrawnew?${q}`)).json.nextrdraw[0]._id;
  assert.match(id, /^tindravel-/);
  const body = (timeid) => ({
    userId: login._id, adminId: login.adminId, gameId: 'tindravel', timeid, totalBet: '20',
    draws: [{ drawno: '3', qty: 1, drawtotal: 10, label: '10' }, { drawno: '7', qty: 1, drawtotal: 10, label: '10' }],
  });
  const sold = (await h.post('/api/app/createbetnew', body(id))).json;
  assert.equal(sold.success, true);
  assert.ok(Array.isArray(sold.ticketData) && sold.ticketData[0].ticketid);
  const printed = (await h.get(`/api/app/printticket?ticketid=${sold.ticketData[0].ticketid}&id=${login._id}`)).json;
  assert.deepEqual(printed.drawData.map((d) => [d.drawno, d.drawtotal]), [['3', 10], ['7', 10]]);
  const stale = (await h.post('/api/app/createbetnew', body('tindravel-1'))).json;
  assert.equal(stale.success, false);
});

test('the draw times and the grid of dated cells', async () => {
  const q = 'gameId=tindravel&adminId=a';
  const current = (await h.get(`/api/app/gamecurrentdraw?${q}`)).json.currentdraw;
  const next = (await h.get(`/api/app/gamenextdraw?${q}`)).json.nextdraw;
  assert.match(current.timeopen, /^\d\d:\d\d$/);
  assert.notDeepEqual(current, next);
  const grid = (await h.get('/api/app/gridresults?adminId=a&gameId=tindravel&limit=50')).json;
  assert.equal(grid.success, true);
  const cells = grid.data.flat();
  assert.ok(cells.length > 0);
  for (const c of cells) {
    assert.match(c.date, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
    assert.ok(Number(c.drawno) >= 1 && Number(c.drawno) <= 12);
  }
});

test('an advance sale files one ticket a picked draw, listed, cancelled and counted per day', async () => {
  const login = (await h.login()).json;
  const user = login._id;
  const listed = (await h.get('/api/app/advancedraws?gameId=tindravel')).json.draws;
  assert.equal(listed[0].timestatus, 1, 'the current draw is listed but not pickable');
  const open = listed.filter((d) => d.timestatus === 0);
  assert.ok(open.length >= 3);
  const balanceBefore = Number((await h.get(`/api/app/getBalance?id=${user}`)).json.balance);
  const lines = [{ drawno: '5', qty: 1, drawtotal: 10, label: '10' }];
  const sale = (ids) => ({ userId: user, adminId: login.adminId, gameId: 'tindravel', advanceDraws: ids, draws: lines });
  const sold = (await h.post('/api/app/createbetlottory', sale([open[0]._id, open[2]._id]))).json;
  assert.equal(sold.success, true);
  assert.equal(sold.ticketData.length, 2);
  assert.equal(Number((await h.get(`/api/app/getBalance?id=${user}`)).json.balance), balanceBefore - 20, 'the stake once per draw');
  assert.equal((await h.post('/api/app/createbetlottory', sale([listed[0]._id]))).json.success, false, 'the current draw is refused');

  const tickets = (await h.get(`/api/app/tickets?id=${user}&limit=10&gameId=tindravel`)).json.data;
  const mine = tickets.filter((tk) => sold.ticketData.some((s) => s.ticketid === tk.ticketid));
  assert.equal(mine.length, 2);
  for (const tk of mine) {
    assert.equal(tk.status, 0);
    assert.match(tk.date, /^\d{4}-\d\d-\d\d$/);
  }
  const cancelled = (await h.post('/api/app/cancelticket', { ticketid: mine[0].ticketid, id: user })).json;
  assert.equal(cancelled.success, true, 'a ticket of a coming draw can be cancelled');
  const after = (await h.get(`/api/app/tickets?id=${user}&limit=10&gameId=tindravel`)).json.data;
  assert.equal(after.find((tk) => tk.ticketid === mine[0].ticketid).status, 3);

  const today = mine[0].date;
  const days = (await h.get(`/api/app/gamehistorybydatewise?id=${user}&startDate=${today}&endDate=${today}&gameId=tindravel`)).json;
  assert.equal(days.success, true);
  assert.equal(days.data.length, 1);
  assert.equal(days.data[0].date, today);
  assert.ok(days.data[0].playpoints >= 10, 'the cancelled ticket is not counted, the other is');
});

test('the day results list the draws that ended on that day', async () => {
  const today = (await h.get('/api/app/gridresults?adminId=a&gameId=tindravel&limit=50')).json.data[0][0].date.slice(0, 10);
  const day = (await h.get(`/api/app/gameresults?date=${today}&gameId=tindravel`)).json;
  assert.ok(day.ResultData.length > 0);
  for (const r of day.ResultData) {
    assert.match(r.timeopen, /^\d\d:\d\d:\d\d$/);
    assert.ok(Number(r.drawno) >= 1 && Number(r.drawno) <= 12);
  }
  assert.deepEqual((await h.get('/api/app/gameresults?date=2001-01-01&gameId=tindravel')).json.ResultData, []);
});
