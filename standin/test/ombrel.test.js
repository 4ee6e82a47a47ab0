'use strict';
// The number lottery's routes: a five-minute draw whose timer says "minutes", a sale whose
// numbers arrive as JSON numbers through the open draw's time id, its printed lines, and the
// last 17 draws each with its opening time and a number from 1 to 12.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { start } = require('../support/harness');

let h;
before(async () => {
  h = await start();
});
after(() => h.close());

test('the timer is a five-minute draw written in minutes', async () => {
  const timer = (await h.get('/api/app/gettimer?gameId=ombrel')).json;
  assert.equal(timer.format, 'minutes');
  assert.equal(timer.totalTimer, 300);
  assert.match(timer.time, /^0[0-5]:\d\d$/);
});

test('a sale of numbers sent as JSON numbers is taken and printed per number', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === 'ombrel'));
  const id = (await h.get(`/api/app/nextdrawnew?gameId=ombrel&adminId=${login.adminId}`)).json.nextrdraw[0]._id;
  assert.match(id, /^ombrel-/);
  const sold = (await h.post('/api/app/createbetnew', {
    userId: login._id, adminId: login.adminId, gameId: 'ombrel', timeid: id, totalBet: '15',
    draws: [{ drawno: 3, qty: 1, drawtotal: 5, label: '5' }, { drawno: 11, qty: 1, drawtotal: 10, label: '10' }],
  })).json;
  assert.equal(sold.success, true);
  const ticket = sold.ticketData[0].ticketid;
  const printed = (await h.get(`/api/app/printticket?ticketid=${ticket}&id=${login._id}`)).json;
  assert.deepEqual(printed.drawData.map((d) => [d.drawno, d.drawtotal]), [['3', 5], ['11', 10]]);
});

test('the last 17 draws carry their opening time and a number of the board', async () => {
  const results = (await h.get('/api/app/lastresults?adminId=a&gameId=ombrel&limit=17')).json;
  assert.equal(results.success, true);
  assert.ok(results.data.length > 0 && results.data.length <= 17);
  for (const d of results.data) {
    assert.match(d.timeopen, /^\d\d:\d\d$/);
    assert.ok(Number.isInteger(Number(d.drawno)) && Number(d.drawno) >= 1 && Number(d.drawno) <= 12, d.drawno);
  }
});

test('the panels of the fixed game id: advance sale with numbers as text, tickets, statement, day results', async () => {
  const login = (await h.login()).json;
  const user = login._id;
  const listed = (await h.get('/api/app/advancedraws?gameId=ombrel')).json.draws;
  // Not the first open draw: it may become the current one while the test runs.
  const open = listed.filter((d) => d.timestatus === 0);
  assert.ok(open.length >= 3);
  for (const d of listed) assert.match(d._id, /^ombrel-/);
  const sold = (await h.post('/api/app/createbetlottory', {
    userId: user, adminId: login.adminId, gameId: 'ombrel', advanceDraws: [open[1]._id, open[2]._id],
    draws: [{ label: '20', drawno: '7', qty: 1, drawtotal: 20 }],
  })).json;
  assert.equal(sold.success, true);
  assert.equal(sold.ticketData.length, 2, 'one ticket a picked draw');
  const printed = (await h.get(`/api/app/printticket?ticketid=${sold.ticketData[0].ticketid}&id=${user}`)).json;
  assert.deepEqual(printed.drawData.map((d) => [d.drawno, d.drawtotal]), [['7', 20]]);

  const tickets = (await h.get(`/api/app/tickets?id=${user}&limit=10&gameId=ombrel`)).json.data;
  const mine = tickets.filter((tk) => sold.ticketData.some((s) => s.ticketid === tk.ticketid));
  assert.equal(mine.length, 2);
  assert.ok(mine.every((tk) => tk.status === 0 && Number(tk.playpoints) === 20));
  const today = mine[0].date;
  const days = (await h.get(`/api/app/gamehistorybydatewise?id=${user}&startDate=${today}&endDate=${today}&gameId=ombrel`)).json;
  assert.equal(days.data.length, 1);
  assert.ok(days.data[0].playpoints >= 40);
  const account = (await h.get(`/api/app/accounts?id=${user}&startDate=${today}&endDate=${today}&gameId=ombrel`)).json;
  assert.equal(account.success, true);
  assert.ok(account.data.playpoints >= 40);

  // Just after midnight the day may have no ended draw yet; every listed one has its shape.
  const results = (await h.get(`/api/app/gameresults?date=${today}&gameId=ombrel`)).json.ResultData;
  assert.ok(Array.isArray(results));
  for (const r of results) {
    assert.match(r.generated_time, /\d\d:\d\d/);
    assert.ok(Number(r.drawno) >= 1 && Number(r.drawno) <= 12, r.drawno);
  }
  assert.deepEqual((await h.get('/api/app/gameresults?date=2001-01-01&gameId=ombrel')).json.ResultData, []);
});
