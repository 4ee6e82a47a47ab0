'use strict';
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, USER1, USER2, ADMIN1 } = require('../support/harness');

let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset());

test('login reply: ids as texts and game records with their keys in order', async () => {
  const r = await h.login();
  assert.equal(r.status, 200);
  assert.deepEqual(Object.keys(r.json), ['message', 'success', '_id', 'adminId', 'games', 'approvedGameList']);
  assert.equal(r.json.success, true);
  assert.equal(r.json._id, USER1);
  assert.equal(r.json.adminId, ADMIN1);
  // The seventeen drawn games, then the two played on the web host.
  assert.equal(r.json.approvedGameList.length, 19);
  assert.deepEqual(r.json.approvedGameList.slice(17).map((g) => g.gameName), ['Lottery', 'Nesquel']);
  assert.equal(r.json.games.length, 17);
  for (const g of r.json.approvedGameList) {
    assert.deepEqual(Object.keys(g), ['_id', 'gameIndex', 'gameName', 'nodigit', 'gameId']);
    assert.equal(typeof g._id, 'string');
    assert.equal(typeof g.gameId, 'string');
    assert.equal(typeof g.gameIndex, 'number');
    assert.equal(typeof g.nodigit, 'number');
  }
  assert.equal(new Set(r.json.approvedGameList.map((g) => g.gameId)).size, 19);
});

test('refused sign-ins', async () => {
  const cases = [
    ['wrong password', { username: 'retailer1', password: 'nope', deviceId: 'd' }, 401, 'Invalid username or password'],
    ['unknown user', { username: 'nobody', password: 'counter-one', deviceId: 'd' }, 401, 'Invalid username or password'],
    ['password of the other account', { username: 'retailer1', password: 'counter-two', deviceId: 'd' }, 401, 'Invalid username or password'],
    ['missing password', { username: 'retailer1', deviceId: 'd' }, 400, 'Field "password" is required'],
    ['password not a text', { username: 'retailer1', password: 5, deviceId: 'd' }, 400, 'Field "password" must be a text'],
    ['malformed JSON', '{"username":"retailer1",', 400, 'Malformed JSON body'],
    ['JSON that is not an object', '["retailer1"]', 400, 'JSON body must be an object'],
  ];
  for (const [name, body, status, message] of cases) {
    const r = await h.post('/api/app/login', body);
    assert.equal(r.status, status, name);
    assert.equal(r.json.success, false, name);
    assert.equal(r.json.message, message, name);
  }
  const check = await h.get(`/api/app/checkdeviceid?userId=${USER1}`);
  assert.equal(check.json.deviceId, '', 'a refused sign-in binds nothing');
});

test('the device binding follows sign-in, control binding and sign-out', async () => {
  const holder = async () => (await h.get(`/api/app/checkdeviceid?userId=${USER1}`)).json;
  assert.deepEqual(await holder(), { status: true, deviceId: '' });
  await h.login('retailer1', 'counter-one', 'device-A');
  assert.equal((await holder()).deviceId, 'device-A');
  await h.login('retailer1', 'counter-one', 'device-B');
  assert.equal((await holder()).deviceId, 'device-B', 'the last sign-in takes the account');
  await h.control('POST', 'bind', { username: 'retailer1', deviceId: 'device-C' });
  assert.equal((await holder()).deviceId, 'device-C');
  assert.equal((await h.get(`/api/app/checkdeviceid?userId=${USER2}`)).json.deviceId, '', 'the other account is untouched');
  const out = await h.get(`/api/app/logout?id=${USER1}`);
  assert.deepEqual(out.json, { message: 'Logged out successfully', status: true });
  assert.equal((await holder()).deviceId, '');
});

test('logout of an unknown id answers status false', async () => {
  const r = await h.get('/api/app/logout?id=unknown');
  assert.equal(r.status, 200);
  assert.deepEqual(r.json, { status: false, message: 'User not found' });
});

test('balance is a number; the two seed accounts differ', async () => {
  const r = await h.get(`/api/app/getBalance?id=${USER1}`);
  assert.deepEqual(r.json, { success: true, balance: 10000 });
  assert.equal(await h.balance(USER2), 2500);
  const unknown = await h.get('/api/app/getBalance?id=nobody');
  assert.equal(unknown.status, 404);
  assert.equal(unknown.json.success, false);
});

test('password change: the old password must match and the new one takes over', async () => {
  const change = (oldpassword, newpassword, id = USER1) => h.post('/api/app/changepassword', { id, oldpassword, newpassword });
  const wrong = await change('bad', 'fresh-pass');
  assert.deepEqual(wrong.json, { success: false, message: 'Old password is incorrect' });
  assert.equal((await h.login('retailer1', 'counter-one')).status, 200, 'a refused change keeps the password');
  const ok = await change('counter-one', 'fresh-pass');
  assert.deepEqual(ok.json, { success: true, message: 'Password changed successfully' });
  assert.equal((await h.login('retailer1', 'counter-one')).status, 401);
  assert.equal((await h.login('retailer1', 'fresh-pass')).status, 200);
  assert.equal((await change('x', 'y', 'nobody')).json.success, false);
  await h.control('POST', 'reset');
  assert.equal((await h.login('retailer1', 'counter-one')).status, 200, 'reset restores the seed password');
});

test('active players of the web game', async () => {
  const r = await h.get('/api/app/active-players?gameId=nesquel');
  assert.deepEqual(Object.keys(r.json), ['success', 'gameId', 'counts']);
  assert.equal(r.json.gameId, 'nesquel');
  assert.ok(Number.isInteger(r.json.counts) && r.json.counts > 0);
});

test('the web game page names its ids, escaped', async () => {
  const r = await h.get(`/mobile.html?userId=${USER1}&adminId=${encodeURIComponent('<b>&"x"')}&gameId=nesquel`);
  assert.equal(r.status, 200);
  assert.match(r.text, /<title>Nesquel<\/title>/);
  assert.match(r.text, new RegExp(`<b id="user">${USER1}</b>`));
  assert.match(r.text, /<b id="admin">&lt;b&gt;&amp;&quot;x&quot;<\/b>/);
  assert.match(r.text, /<b id="game">nesquel<\/b>/);
  assert.equal((await h.post('/mobile.html', {})).status, 404);
});
