'use strict';
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { io } = require('socket.io-client');
const { start, USER1, USER2 } = require('../support/harness');

let h;
const clients = [];
before(async () => {
  h = await start();
});
after(async () => {
  clients.forEach((c) => c.close());
  await h.close();
});
beforeEach(() => h.reset());

/** Connects like the terminal: WebSocket only, userId query, no reconnection. */
function connect(userId, transports = ['websocket']) {
  const c = io(h.base, { path: '/socket.io', transports, query: { userId }, reconnection: false, timeout: 3000 });
  clients.push(c);
  return new Promise((resolve, reject) => {
    c.once('connect', () => resolve(c));
    c.once('connect_error', reject);
  });
}

/** Emits checkStatus and resolves with the argument list of the statusResponse. */
function ask(c, payload) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no statusResponse')), 3000);
    c.once('statusResponse', (...args) => {
      clearTimeout(timer);
      resolve(args);
    });
    c.emit('checkStatus', payload);
  });
}

test('checkStatus is answered with a list whose first element names the holding device', async () => {
  await h.login('retailer1', 'counter-one', 'device-A');
  const c = await connect(USER1);
  const args = await ask(c, { userId: USER1, deviceId: 'device-A' });
  assert.deepEqual(args, [{ isLoggedIn: true, deviceId: 'device-A', error: '' }]);
  await h.control('POST', 'bind', { userId: USER1, deviceId: 'device-B' });
  const [answer] = await ask(c, { userId: USER1, deviceId: 'device-A' });
  assert.equal(answer.deviceId, 'device-B', 'another device took the account');
  c.close();
});

test('the payload names the user; the connection query is the fallback', async () => {
  await h.login('retailer1', 'counter-one', 'device-A');
  await h.login('retailer2', 'counter-two', 'device-2');
  const c = await connect(USER1);
  const cases = [
    [{ userId: USER2, deviceId: 'x' }, 'device-2'],
    [JSON.stringify({ userId: USER2, deviceId: 'x' }), 'device-2'],
    [{ userId: '', deviceId: 'x' }, 'device-A'],
    [undefined, 'device-A'],
  ];
  for (const [payload, device] of cases) {
    const [answer] = await ask(c, payload);
    assert.equal(answer.deviceId, device, JSON.stringify(payload));
  }
  const [unknown] = await ask(c, { userId: 'nobody', deviceId: 'x' });
  assert.deepEqual(unknown, { isLoggedIn: false, deviceId: '', error: 'User not found' });
  c.close();
});

test('an account signed out answers an empty device', async () => {
  await h.login('retailer1', 'counter-one', 'device-A');
  await h.get(`/api/app/logout?id=${USER1}`);
  const c = await connect(USER1);
  assert.deepEqual(await ask(c, { userId: USER1, deviceId: 'device-A' }), [{ isLoggedIn: false, deviceId: '', error: '' }]);
  c.close();
});

test('control disconnects the sockets of one user', async () => {
  const a = await connect(USER1);
  const b = await connect(USER2);
  const listed = (await h.control('GET', 'presence')).sockets.map((s) => s.userId).sort();
  assert.deepEqual(listed, [USER1, USER2].sort());
  const gone = new Promise((resolve) => a.once('disconnect', resolve));
  const r = await h.control('POST', 'presence/disconnect', { userId: USER1 });
  assert.equal(r.disconnected, 1);
  assert.equal(await gone, 'io server disconnect');
  assert.equal(b.connected, true);
  assert.equal((await h.control('POST', 'presence/disconnect', {})).disconnected, 1);
});

test('a client that starts with long-polling connects too', async () => {
  const c = await connect(USER1, ['polling', 'websocket']);
  const [answer] = await ask(c, { userId: USER1, deviceId: 'd' });
  assert.equal(answer.isLoggedIn, false);
  c.close();
});
