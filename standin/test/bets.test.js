'use strict';
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, USER1, USER2, BRISOLA } = require('../support/harness');

let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset());

const today = () => {
  const d = new Date();
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}`;
};
const claim = (ticketid, id = USER1) => h.post('/api/app/claim', { ticketid, id });

test('a bet takes its stake from the balance and returns a ticket id of digits', async () => {
  const r = await h.bet([line('7', 10), line('3', 2.5)]);
  assert.equal(r.json.success, true);
  assert.match(r.json.ticketData.ticketid, /^[0-9]{10}$/);
  assert.equal(await h.balance(), 9987.5);
  assert.equal(await h.balance(USER2), 2500);
  const second = await h.bet([line('1', 1)]);
  assert.notEqual(second.json.ticketData.ticketid, r.json.ticketData.ticketid);
  assert.equal(await h.balance(), 9986.5);
});

test('refused bets leave the balance alone', async () => {
  const cases = [
    ['more than the balance', [line('7', 10000.5)], 200, 'Insufficient balance'],
    ['unknown position', [line('10', 5)], 400, 'Unknown bet position "10" for game wbzegyzA'],
    ['no lines', [], 400, 'Field "draws" must be a non-empty list'],
    ['zero stake', [line('7', 0)], 400, 'draws[0].drawtotal must be a positive number'],
    ['stake as text', [{ drawno: '7', drawtotal: '5' }], 400, 'draws[0].drawtotal must be a positive number'],
  ];
  for (const [name, draws, status, message] of cases) {
    const r = await h.bet(draws);
    assert.equal(r.status, status, name);
    assert.deepEqual(r.json, { success: false, message }, name);
  }
  assert.equal((await h.bet([line('7', 5)], { userId: 'nobody' })).status, 404);
  assert.equal((await h.bet([line('7', 5)], { gameId: 'nogame' })).status, 404);
  assert.equal(await h.balance(), 10000);
});

test('bets close before the draw ends', async () => {
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 4 });
  const r = await h.bet([line('7', 5)]);
  assert.deepEqual(r.json, { success: false, message: 'Bets are closed for this draw' });
  assert.equal(await h.balance(), 10000);
});

test('a won ticket is paid once', async () => {
  const won = (await h.bet([line('7', 10), line('2', 5)])).json.ticketData.ticketid;
  const lost = (await h.bet([line('4', 5)])).json.ticketData.ticketid;
  const early = await claim(won);
  assert.deepEqual(early.json, { success: false, message: 'Result not declared yet' });
  await h.closeWith(BRISOLA, '7');
  const first = await claim(won);
  assert.equal(first.json.success, true);
  assert.equal(await h.balance(), 10000 - 20 + 90);
  const cases = [
    [won, USER1, 'Ticket already claimed'],
    [lost, USER1, 'No win on this ticket'],
    [won, USER2, 'Ticket not found'],
    ['0000000000', USER1, 'Ticket not found'],
    [won, 'nobody', 'User not found'],
  ];
  for (const [ticketid, id, message] of cases) {
    const r = await claim(ticketid, id);
    assert.equal(r.status, 200, message);
    assert.deepEqual(r.json, { success: false, message });
  }
  assert.equal(await h.balance(), 90 + 10000 - 20);
});

test('a booster multiplies the win', async () => {
  const id = (await h.bet([line('5', 10)])).json.ticketData.ticketid;
  await h.closeWith(BRISOLA, '5', 2);
  assert.equal((await claim(id)).json.success, true);
  assert.equal(await h.balance(), 10000 - 10 + 180);
});

test('an ordinary Brisola draw has booster 0 and pays the plain multiple', async () => {
  const id = (await h.bet([line('5', 10)])).json.ticketData.ticketid;
  await h.control('POST', 'next-result', { gameId: BRISOLA, drawno: '5' });
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 3 });
  assert.equal((await h.get(`/api/app/winresult?gameId=${BRISOLA}&adminId=a`)).json.data[0].booster, 0);
  assert.equal((await claim(id)).json.success, true);
  assert.equal(await h.balance(), 10000 - 10 + 90);
});

test('the win result names the closing draw; the last results only ended draws', async () => {
  const before = (await h.get(`/api/app/lastresults?adminId=a&gameId=${BRISOLA}&limit=10`)).json.data;
  assert.equal(before.length, 10);
  await h.closeWith(BRISOLA, '8', 2);
  const win = (await h.get(`/api/app/winresult?gameId=${BRISOLA}&adminId=a`)).json;
  assert.equal(win.data[0].drawno, '8');
  assert.equal(win.data[0].booster, 2);
  const during = (await h.get(`/api/app/lastresults?adminId=a&gameId=${BRISOLA}&limit=10`)).json.data;
  assert.equal(during[0]._id, before[0]._id, 'the closing draw is not yet among the last results');
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 0 });
  const afterEnd = (await h.get(`/api/app/lastresults?adminId=a&gameId=${BRISOLA}&limit=3`)).json.data;
  assert.equal(afterEnd.length, 3);
  assert.equal(afterEnd[0].drawno, '8');
  assert.deepEqual(Object.keys(afterEnd[0]), ['_id', 'drawno', 'color', 'joker', 'type', 'booster', 'randomvalue', 'timeopen', 'timeclose']);
});

test('temporary wins are held per user and game until taken', async () => {
  const tempWin = async (id = USER1, gameId = BRISOLA) => (await h.get(`/api/app/tempwinamount?id=${id}&gameId=${gameId}`)).json;
  await h.login('retailer2', 'counter-two');
  const a = (await h.bet([line('7', 10)])).json.ticketData.ticketid;
  await h.bet([line('3', 4)], { userId: USER2 });
  await h.bet([line('7', 1)], { gameId: 'pellisk' });
  assert.deepEqual(await tempWin(), { success: true, winamount: 0, playamount: 0 });
  await h.closeWith(BRISOLA, '7');
  assert.deepEqual(await tempWin(), { success: true, winamount: 90, playamount: 10 });
  assert.deepEqual(await tempWin(USER2), { success: true, winamount: 0, playamount: 4 });
  assert.equal((await tempWin(USER1, 'pellisk')).winamount, 0, 'another game holds nothing');
  const balance = (await h.get(`/api/app/getdrawbalance?userId=${USER1}&gameId=${BRISOLA}`)).json;
  assert.equal(balance.data.drawno, '7');
  assert.deepEqual(Object.keys(balance.data), ['timeopen', 'timeclose', 'drawno']);

  const take = (await h.get(`/api/app/claimtempamount?id=${USER1}&gameId=${BRISOLA}`)).json;
  assert.equal(take.success, true);
  assert.equal(await h.balance(), 10000 - 10 - 1 + 90);
  assert.equal((await tempWin()).winamount, 0);
  assert.deepEqual((await claim(a)).json, { success: false, message: 'Ticket already claimed' }, 'a taken win is not paid again');
  const again = (await h.get(`/api/app/claimtempamount?id=${USER1}&gameId=${BRISOLA}`)).json;
  assert.deepEqual(again, { success: false, message: 'No win to take' });
});

test('the temporary win is the last draw\'s: replaced by a later draw, kept over idle draws only in points mode', async () => {
  const tempWin = async () => {
    const { winamount, playamount } = (await h.get(`/api/app/tempwinamount?id=${USER1}&gameId=${BRISOLA}`)).json;
    return { winamount, playamount };
  };
  const nextDraw = () => h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 600 });
  // The draw after a win, which the player did not play: a desk counter claims tickets, so its
  // screen shows that draw's own nothing; a mobile counter keeps the win until Take.
  const cases = [
    { userDevice: 'Exe', afterIdleDraw: { winamount: 0, playamount: 0 } },
    { userDevice: 'Apk', afterIdleDraw: { winamount: 90, playamount: 10 } },
  ];
  for (const c of cases) {
    await h.reset();
    await h.login('retailer1', 'counter-one', 'device-A', c.userDevice);
    const first = (await h.bet([line('7', 10)])).json.ticketData.ticketid;
    await h.closeWith(BRISOLA, '7');
    assert.deepEqual(await tempWin(), { winamount: 90, playamount: 10 }, c.userDevice);
    await nextDraw();
    await h.closeWith(BRISOLA, '3');
    assert.deepEqual(await tempWin(), c.afterIdleDraw, `${c.userDevice}: a draw without a ticket`);

    // A later draw the player plays has its own win, not a sum with the earlier one.
    await nextDraw();
    await h.bet([line('5', 2)]);
    await h.closeWith(BRISOLA, '5');
    assert.deepEqual(await tempWin(), { winamount: 18, playamount: 2 }, c.userDevice);
    const take = (await h.get(`/api/app/claimtempamount?id=${USER1}&gameId=${BRISOLA}`)).json;
    assert.deepEqual(take, { success: true, message: '18 points added to your balance' }, c.userDevice);
    assert.equal(await h.balance(), 10000 - 12 + 18, c.userDevice);
    assert.equal((await claim(first)).json.success, true, `${c.userDevice}: the earlier draw's ticket is still paid by its id`);
    assert.equal(await h.balance(), 10000 - 12 + 18 + 90, c.userDevice);
  }
});

test('a claimed ticket leaves the temporary win', async () => {
  const a = (await h.bet([line('6', 10)])).json.ticketData.ticketid;
  await h.bet([line('6', 2)]);
  await h.closeWith(BRISOLA, '6');
  assert.equal((await claim(a)).json.success, true);
  const held = (await h.get(`/api/app/tempwinamount?id=${USER1}&gameId=${BRISOLA}`)).json;
  assert.equal(held.winamount, 18);
});

test('claim all pays every won ticket of the game once', async () => {
  const ids = [];
  for (const d of ['1', '1', '2']) ids.push((await h.bet([line(d, 10)])).json.ticketData.ticketid);
  await h.closeWith(BRISOLA, '1');
  const r = (await h.post('/api/app/allclaimbet', { userId: USER1, gameId: BRISOLA })).json;
  assert.equal(r.success, true);
  assert.equal(r.totalWinAmount, 180);
  assert.deepEqual(r.claimDetails.map((c) => c.ticketid).sort(), ids.slice(0, 2).sort());
  assert.deepEqual(Object.keys(r.claimDetails[0]), ['ticketid', 'luckynumber', 'wonpoints', 'drawtime']);
  assert.equal(r.claimDetails[0].luckynumber, '1');
  assert.equal(await h.balance(), 10000 - 30 + 180);
  const again = (await h.post('/api/app/allclaimbet', { userId: USER1, gameId: BRISOLA })).json;
  assert.equal(again.success, false);
});

test('cancel returns the stake while the draw takes bets, by form fields or JSON', async () => {
  const form = { 'Content-Type': 'application/x-www-form-urlencoded' };
  const id = (await h.bet([line('7', 10)])).json.ticketData.ticketid;
  const r = await h.post('/api/app/cancelticket', `ticketid=${id}&id=${USER1}`, form);
  assert.deepEqual(r.json, { success: true, message: 'Ticket cancelled successfully' });
  assert.equal(await h.balance(), 10000);
  const twice = await h.post('/api/app/cancelticket', `ticketid=${id}&id=${USER1}`, form);
  assert.equal(twice.json.success, false);
  const byJson = (await h.bet([line('7', 10)])).json.ticketData.ticketid;
  assert.equal((await h.post('/api/app/cancelticket', { ticketid: byJson, id: USER2 })).json.success, false, 'not the owner');
  await h.closeWith(BRISOLA, '7');
  const late = await h.post('/api/app/cancelticket', { ticketid: byJson, id: USER1 });
  assert.equal(late.json.success, false);
  assert.equal(await h.balance(), 9990);
  assert.equal((await claim(id)).json.message, 'Ticket was cancelled');
});

test('print ticket and ticket details describe the sold ticket', async () => {
  const id = (await h.bet([line('7', 10), line('2', 5), line('7', 2.5)])).json.ticketData.ticketid;
  const p = (await h.get(`/api/app/printticket?ticketid=${id}&id=${USER1}`)).json;
  assert.equal(p.success, true);
  assert.ok(Array.isArray(p.ticketData));
  assert.deepEqual(Object.keys(p.ticketData[0]), ['ticketid', 'drawtime', 'ticketTime', 'playpoints']);
  assert.equal(p.ticketData[0].playpoints, '17.5');
  assert.match(p.ticketData[0].drawtime, /^(0[1-9]|1[0-2]):[0-5][0-9](AM|PM)$/);
  assert.match(p.ticketData[0].ticketTime, /^(0[1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9](AM|PM)$/);
  assert.deepEqual(p.drawData, [{ drawno: '7', drawtotal: 12.5 }, { drawno: '2', drawtotal: 5 }]);
  assert.equal((await h.get(`/api/app/printticket?ticketid=${id}&id=${USER2}`)).json.success, false);

  const pending = (await h.get(`/api/app/ticketdetails?ticketId=${id}&gameId=${BRISOLA}`)).json;
  assert.deepEqual(pending.data, { ticketId: id, playPoints: '17.5', winPoints: '0', drawno: '', booster: 0 });
  await h.closeWith(BRISOLA, '7');
  const settled = (await h.get(`/api/app/ticketdetails?ticketId=${id}&gameId=${BRISOLA}`)).json;
  assert.deepEqual(settled.data, { ticketId: id, playPoints: '17.5', winPoints: '112.5', drawno: '7', booster: 1 });
});

test('previous bets sum the current draw per position until bets close', async () => {
  await h.bet([line('7', 10), line('3', 2)]);
  await h.bet([line('7', 5)]);
  await h.bet([line('1', 50)], { userId: USER2 });
  const r = (await h.get(`/api/app/previousbets?userId=${USER1}&gameId=${BRISOLA}`)).json;
  assert.deepEqual(r, { success: true, data: [{ drawno: '7', sumDrawQty: 15 }, { drawno: '3', sumDrawQty: 2 }] });
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 2 });
  assert.deepEqual((await h.get(`/api/app/previousbets?userId=${USER1}&gameId=${BRISOLA}`)).json.data, []);
});

test('history, account report and lobby totals are summed from the tickets', async () => {
  const won = (await h.bet([line('7', 10)])).json.ticketData.ticketid;
  const lost = (await h.bet([line('1', 20)])).json.ticketData.ticketid;
  const cancelled = (await h.bet([line('2', 40)])).json.ticketData.ticketid;
  await h.post('/api/app/cancelticket', { ticketid: cancelled, id: USER1 });
  await h.bet([line('1', 100)], { gameId: 'pellisk' });
  await h.closeWith(BRISOLA, '7');
  await claim(won);
  const d = today();

  const hist = (await h.get(`/api/app/gamehistory?id=${USER1}&startDate=${d}&endDate=${d}&gameId=${BRISOLA}&limit=10`)).json;
  assert.deepEqual(hist.data.map((i) => [i.ticketId, i.status, i.statusName, i.result]), [
    [cancelled, 3, 'Cancelled', ''],
    [lost, 1, 'Lost', '7'],
    [won, 4, 'Claimed', '7'],
  ]);
  assert.deepEqual(Object.keys(hist.data[0]), ['ticketId', 'gameId', 'played', 'won', 'end', 'status', 'statusName', 'result', 'drawtime', 'tickettime']);
  assert.deepEqual([hist.data[2].played, hist.data[2].won, hist.data[2].end], [10, 90, -80]);
  assert.ok(hist.data[0].tickettime.startsWith(`${d} `));
  const limited = (await h.get(`/api/app/gamehistory?id=${USER1}&startDate=${d}&endDate=${d}&gameId=${BRISOLA}&limit=2`)).json;
  assert.equal(limited.data.length, 2);
  const none = (await h.get(`/api/app/gamehistory?id=${USER1}&startDate=0001-01-01&endDate=0001-01-01&gameId=${BRISOLA}`)).json;
  assert.deepEqual(none.data, []);

  const rep = (await h.get(`/api/app/accounts?id=${USER1}&startDate=${d}&endDate=${d}&gameId=${BRISOLA}`)).json.data;
  assert.deepEqual(
    [rep.playpoints, rep.winpoints, rep.claim, rep.unclaim, rep.net, rep.commission, rep.ntp, rep.totalTickets],
    [30, 90, 90, 0, -60, 2, -62, 2],
  );
  assert.equal(rep.name, 'Retailer One');

  const tot = (await h.get(`/api/app/totalsinfo?fromdate=${d}&todate=${d}&userId=${USER1}`)).json;
  assert.deepEqual(tot, { success: true, message: '', totalPlaypoints: '130', totalWinpoints: '90', totalEndpoints: '40' });
});

test('the account report and the history follow a day of sales, cancels and claims', async () => {
  const d = today();
  const report = async () => (await h.get(`/api/app/accounts?id=${USER1}&startDate=${d}&endDate=${d}&gameId=${BRISOLA}`)).json.data;
  const history = async () =>
    (await h.get(`/api/app/gamehistory?id=${USER1}&startDate=${d}&endDate=${d}&gameId=${BRISOLA}&limit=10`)).json.data;
  const pick = (r) => [r.playpoints, r.winpoints, r.claim, r.unclaim, r.net, r.totalTickets];

  const kept = (await h.bet([line('4', 10)])).json.ticketData.ticketid;
  const cancelled = (await h.bet([line('4', 30)])).json.ticketData.ticketid;
  assert.deepEqual(pick(await report()), [40, 0, 0, 0, 40, 2], 'a sale counts at once');
  assert.equal((await h.post('/api/app/cancelticket', `ticketid=${cancelled}&id=${USER1}`, { 'Content-Type': 'application/x-www-form-urlencoded' })).json.success, true);
  assert.deepEqual(pick(await report()), [10, 0, 0, 0, 10, 1], 'a cancelled ticket leaves the report');
  assert.equal(await h.balance(), 9990);

  // Bets close 5 s before the end; from then on a ticket of that draw cannot be cancelled.
  await h.control('POST', 'next-result', { gameId: BRISOLA, drawno: '4' });
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 5 });
  assert.deepEqual((await h.post('/api/app/cancelticket', { ticketid: kept, id: USER1 })).json, {
    success: false,
    message: 'Draw already closed; ticket cannot be cancelled',
  });
  await h.control('POST', 'seconds-left', { gameId: BRISOLA, seconds: 0 });
  const later = (await h.bet([line('4', 5)])).json.ticketData.ticketid;
  assert.deepEqual(pick(await report()), [15, 90, 0, 90, -75, 2], 'the win counts once its draw is decided');
  assert.deepEqual((await history()).map((i) => [i.ticketId, i.statusName]), [
    [later, 'Pending'],
    [cancelled, 'Cancelled'],
    [kept, 'Won'],
  ]);

  const all = (await h.post('/api/app/allclaimbet', { userId: USER1, gameId: BRISOLA })).json;
  assert.deepEqual([all.success, all.totalWinAmount, all.claimDetails.map((c) => c.ticketid)], [true, 90, [kept]]);
  assert.deepEqual(pick(await report()), [15, 90, 90, 0, -75, 2], 'claimed wins move from unclaim to claim');
  assert.equal((await history())[2].statusName, 'Claimed');
  assert.equal(await h.balance(), 10000 - 10 - 5 + 90);
});
