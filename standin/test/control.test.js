'use strict';
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, USER1, BRISOLA } = require('../support/harness');

let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset());

const balancePath = `/api/app/getBalance?id=${USER1}`;
const fault = (f) => h.control('POST', 'faults', { path: '/api/app/getBalance', ...f });

test('injected faults answer the next N requests of their path, then the path is normal again', async () => {
  const cases = [
    ['status', { status: 503 }, (r) => r.status === 503 && r.json.success === false],
    ['status with a body of our own', { status: 500, rawBody: 'plain text' }, (r) => r.status === 500 && r.text === 'plain text'],
    ['malformed body', { body: 'malformed' }, (r) => r.status === 200 && r.json === undefined && r.text.startsWith('{')],
    ['non-object JSON', { body: 'non-object' }, (r) => r.status === 200 && Array.isArray(r.json)],
    ['empty body', { body: 'empty' }, (r) => r.status === 200 && r.text === ''],
  ];
  for (const [name, f, isFault] of cases) {
    await fault({ ...f, times: 2 });
    for (let i = 0; i < 2; i++) assert.ok(isFault(await h.get(balancePath)), `${name} #${i + 1}`);
    const normal = await h.get(balancePath);
    assert.deepEqual(normal.json, { success: true, balance: 10000 }, `${name} ends after 2`);
  }
  assert.deepEqual((await h.control('GET', 'faults')).faults, []);
});

test('a fault touches only its own path', async () => {
  await fault({ status: 500 });
  assert.equal((await h.get(`/api/app/checkdeviceid?userId=${USER1}`)).status, 200);
  assert.equal((await h.get(balancePath)).status, 500);
});

test('a delay holds the reply and then answers normally', async () => {
  await fault({ delayMs: 300 });
  const t0 = Date.now();
  const r = await h.get(balancePath);
  assert.ok(Date.now() - t0 >= 290, `took ${Date.now() - t0} ms`);
  assert.equal(r.json.balance, 10000);
});

test('a dropped connection gives no reply; the server keeps serving', async () => {
  await fault({ drop: true });
  await assert.rejects(h.get(balancePath));
  assert.equal((await h.get(balancePath)).status, 200);
});

test('an after-handling fault records the bet and then loses its answer', async () => {
  for (const after of ['drop', 'truncate']) {
    await h.reset();
    await h.control('POST', 'faults', { path: '/api/app/createbet', after });
    await assert.rejects(h.bet([line('3', 10)]), undefined, after);
    const { tickets } = await h.control('GET', 'state');
    assert.equal(tickets.length, 1, `${after}: the bet was recorded`);
    assert.equal(await h.balance(), 9990, `${after}: and charged`);
  }
  assert.equal((await h.call('POST', '/__control/faults', { body: { path: '/a', after: 'later' } })).status, 400);
});

test('an after-handling status fault cancels the ticket and answers with a server error', async () => {
  await h.reset();
  const sold = await h.bet([line('3', 10)]);
  await h.control('POST', 'faults', { path: '/api/app/cancelticket', after: 'status' });
  const r = await h.call('POST', '/api/app/cancelticket', { body: { ticketid: sold.json.ticketData.ticketid, id: '6650f0a1c2d3e4f5a6b70001' } });
  assert.equal(r.status, 500);
  assert.equal(r.json.success, false);
  const { tickets } = await h.control('GET', 'state');
  assert.equal(tickets[0].status, 'cancelled', 'the cancel was made');
  assert.equal(await h.balance(), 10000, 'and the stake returned');
});

test('faults can be cleared and bad fault definitions are refused', async () => {
  await fault({ status: 500, times: 5 });
  await h.control('DELETE', 'faults');
  assert.equal((await h.get(balancePath)).status, 200);
  const bad = [{ path: 'api' }, { path: '/a' }, { path: '/a', status: 42 }, { path: '/a', body: 'odd' }, { path: '/a', status: 500, times: 0 }];
  for (const b of bad) assert.equal((await h.call('POST', '/__control/faults', { body: b })).status, 400, JSON.stringify(b));
});

test('the request log keeps method, path, query and body exactly as received', async () => {
  await h.control('DELETE', 'requests');
  const body = '{"username":"retailer1","password":"counter-one","deviceId":"d\\u00e9v & x","userDevice":"Exe"}';
  await h.post('/api/app/login', body);
  await h.get('/api/app/checkdeviceid?userId=a%26b%3Dc%20d');
  await h.post('/api/app/cancelticket', 'ticketid=1&id=2', { 'Content-Type': 'application/x-www-form-urlencoded' });
  const all = (await h.control('GET', 'requests')).requests;
  assert.deepEqual(all.map((r) => [r.method, r.path, r.query]), [
    ['POST', '/api/app/login', ''],
    ['GET', '/api/app/checkdeviceid', 'userId=a%26b%3Dc%20d'],
    ['POST', '/api/app/cancelticket', ''],
  ]);
  assert.equal(all[0].body, body);
  assert.equal(all[0].headers['content-type'], 'application/json');
  assert.equal(all[2].body, 'ticketid=1&id=2');
  const one = (await h.control('GET', `requests?path=${encodeURIComponent('/api/app/checkdeviceid')}`)).requests;
  assert.equal(one.length, 1);
  const since = (await h.control('GET', `requests?since=${all[1].seq}`)).requests;
  assert.deepEqual(since.map((r) => r.path), ['/api/app/cancelticket']);
  assert.ok(all.every((r) => !r.path.startsWith('/__control')), 'control calls are not logged');
});

test('reset returns to the seed', async () => {
  await h.bet([line('7', 100)]);
  await h.login('retailer1', 'counter-one', 'device-Z');
  await fault({ status: 500 });
  await h.control('POST', 'reset');
  assert.equal(await h.balance(), 10000);
  assert.equal((await h.get(`/api/app/checkdeviceid?userId=${USER1}`)).json.deviceId, '');
  const state = await h.control('GET', 'state');
  assert.deepEqual(state.tickets, []);
  assert.deepEqual((await h.control('GET', 'requests')).requests.map((r) => r.path), ['/api/app/getBalance', '/api/app/checkdeviceid']);
});

test('fixed results: queued in order, validated per game', async () => {
  await h.reset(['tazvoren']);
  await h.control('POST', 'next-result', { gameId: 'tazvoren', drawno: '128-5' });
  await h.control('POST', 'next-result', { gameId: 'tazvoren', drawno: '000-0', booster: 3 });
  for (const expected of [['128-5'], ['000-0', 3]]) {
    await h.control('POST', 'seconds-left', { gameId: 'tazvoren', seconds: 0 });
    const r = (await h.get('/api/app/lastresults?adminId=a&gameId=tazvoren&limit=1')).json.data[0];
    assert.equal(r.drawno, expected[0]);
    if (expected[1]) assert.equal(r.booster, expected[1]);
  }
  const bad = [
    { gameId: BRISOLA, drawno: '10' },
    { gameId: 'tazvoren', drawno: '102-5' },
    { gameId: 'laolzgoK', drawno: '37' },
    { gameId: BRISOLA, drawno: '1', booster: 1.5 },
  ];
  for (const b of bad) assert.equal((await h.call('POST', '/__control/next-result', { body: b })).status, 400, JSON.stringify(b));
  assert.equal((await h.call('POST', '/__control/next-result', { body: { gameId: 'x', drawno: '1' } })).status, 404);
});

test('a scripted win is held as the temporary win and paid once, by Take, by its id or by claim all', async () => {
  const tempWin = async () => (await h.get(`/api/app/tempwinamount?id=${USER1}&gameId=${BRISOLA}`)).json.winamount;
  const claimAll = () => h.post('/api/app/allclaimbet', { userId: USER1, gameId: BRISOLA });
  const newest = (await h.get(`/api/app/lastresults?adminId=a&gameId=${BRISOLA}&limit=1`)).json.data[0];
  const first = await h.control('POST', 'win', { userId: USER1, gameId: BRISOLA, win: 90 });
  assert.match(first.ticketid, /^[0-9]{10}$/);
  assert.equal(first.drawno, newest.drawno, 'the ticket belongs to the newest ended draw');
  await h.control('POST', 'win', { username: 'retailer1', gameId: BRISOLA, win: 45, stake: 5 });
  assert.equal(await tempWin(), 135);
  const drawBalance = (await h.get(`/api/app/getdrawbalance?userId=${USER1}&gameId=${BRISOLA}`)).json.data;
  assert.equal(drawBalance.drawno, newest.drawno);
  assert.equal(await h.balance(), 10000, 'the scripted stake is not taken');

  const claimed = (await h.post('/api/app/claim', { ticketid: first.ticketid, id: USER1 })).json;
  assert.equal(claimed.success, true);
  assert.equal(await tempWin(), 45);
  const all = (await claimAll()).json;
  assert.equal(all.success, true);
  assert.equal(all.totalWinAmount, 45);
  assert.equal(all.claimDetails.length, 1);
  assert.equal((await claimAll()).json.success, false);
  assert.equal(await h.balance(), 10000 + 135);

  await h.control('POST', 'win', { userId: USER1, gameId: BRISOLA, win: 30 });
  assert.equal((await h.get(`/api/app/claimtempamount?id=${USER1}&gameId=${BRISOLA}`)).json.success, true);
  assert.equal(await h.balance(), 10000 + 165);
  assert.equal((await claimAll()).json.success, false, 'a taken win is not paid again');

  const bad = [
    [{ userId: USER1, gameId: BRISOLA }, 400],
    [{ userId: USER1, gameId: BRISOLA, win: 0 }, 400],
    [{ userId: USER1, gameId: BRISOLA, win: 5, stake: -1 }, 400],
    [{ userId: 'nobody', gameId: BRISOLA, win: 5 }, 404],
    [{ userId: USER1, gameId: 'nogame', win: 5 }, 404],
  ];
  for (const [body, status] of bad) assert.equal((await h.call('POST', '/__control/win', { body })).status, status, JSON.stringify(body));
});

test('control binding and balance', async () => {
  await h.control('POST', 'bind', { userId: USER1, deviceId: 'other-device' });
  await h.control('POST', 'balance', { username: 'retailer1', balance: 12.5 });
  assert.equal((await h.get(`/api/app/checkdeviceid?userId=${USER1}`)).json.deviceId, 'other-device');
  assert.equal(await h.balance(), 12.5);
  assert.equal((await h.call('POST', '/__control/bind', { body: { username: 'ghost', deviceId: 'x' } })).status, 404);
  assert.equal((await h.call('POST', '/__control/balance', { body: '{"userId":' })).status, 400);
  assert.equal((await h.call('GET', '/__control/nothing')).status, 404);
});
