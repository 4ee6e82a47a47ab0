'use strict';
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const { start } = require('../support/harness');

let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset());

/** Opens an event stream at `path`; `next()` resolves with the next {event, data} (data parsed). */
function stream(path) {
  const queue = [];
  const waiting = [];
  let buffer = '';
  const req = http.get({ host: '127.0.0.1', port: h.port, path, headers: { Accept: 'text/event-stream' } }, (res) => {
    assert.equal(res.headers['content-type'], 'text/event-stream');
    res.setEncoding('utf8');
    res.on('data', (chunk) => {
      buffer += chunk;
      let end;
      while ((end = buffer.indexOf('\n\n')) >= 0) {
        const block = buffer.slice(0, end);
        buffer = buffer.slice(end + 2);
        const event = /^event: (.*)$/m.exec(block)[1];
        const data = JSON.parse(/^data: (.*)$/m.exec(block)[1]);
        const item = { event, data };
        if (waiting.length) waiting.shift()(item);
        else queue.push(item);
      }
    });
    res.on('end', () => {
      const item = { event: 'end' };
      if (waiting.length) waiting.shift()(item);
      else queue.push(item);
    });
  });
  const next = () => (queue.length ? Promise.resolve(queue.shift()) : new Promise((resolve) => waiting.push(resolve)));
  return { next, close: () => req.destroy() };
}

const set = (body) => h.control('POST', 'realtime', body);

test('a key stream starts with the current value and follows every change of the key', async () => {
  const s = stream('/rtdb/remoteButtonState.json');
  try {
    assert.deepEqual(await s.next(), { event: 'put', data: { path: '/', data: 0 } });
    await set({ path: 'remoteButtonState', value: 1 });
    assert.deepEqual(await s.next(), { event: 'put', data: { path: '/', data: 1 } });
    await set({ path: '', patch: { remoteButtonState: 'x', other: 2 } });
    assert.deepEqual(await s.next(), { event: 'put', data: { path: '/', data: 'x' } });
    await set({ path: 'remoteButtonState', value: null });
    assert.deepEqual(await s.next(), { event: 'put', data: { path: '/', data: null } });
    await set({ cancel: 'Permission denied' });
    assert.deepEqual(await s.next(), { event: 'cancel', data: 'Permission denied' });
    assert.deepEqual(await s.next(), { event: 'end' });
  } finally {
    s.close();
  }
});

test('a root stream gets puts below it and patches as patches', async () => {
  const s = stream('/rtdb/.json');
  try {
    assert.deepEqual(await s.next(), { event: 'put', data: { path: '/', data: { remoteButtonState: 0 } } });
    await set({ path: 'a/b', value: 5 });
    assert.deepEqual(await s.next(), { event: 'put', data: { path: '/a/b', data: 5 } });
    await set({ path: '', patch: { remoteButtonState: 1 } });
    assert.deepEqual(await s.next(), { event: 'patch', data: { path: '/', data: { remoteButtonState: 1 } } });
  } finally {
    s.close();
  }
  assert.deepEqual((await h.control('GET', 'realtime')).value, { remoteButtonState: 1, a: { b: 5 } });
});

test('a plain GET answers the value, reset restores the start and bad changes are refused', async () => {
  await set({ path: 'remoteButtonState', value: -1 });
  assert.deepEqual((await h.get('/rtdb/remoteButtonState.json')).json, -1);
  assert.equal((await h.get('/rtdb/missing.json')).text, 'null');
  await h.control('POST', 'reset');
  assert.deepEqual((await h.get('/rtdb/remoteButtonState.json')).json, 0);
  for (const body of [{ path: 'remoteButtonState' }, { path: 3, value: 1 }, { patch: [1] }]) {
    assert.equal((await h.call('POST', '/__control/realtime', { body })).status, 400, JSON.stringify(body));
  }
});
