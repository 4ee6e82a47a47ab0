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
