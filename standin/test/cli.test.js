'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const SERVER = path.join(__dirname, '..', 'server.js');

/** Runs the server program; resolves with its port once it listens. */
function run(args) {
  const child = spawn(process.execPath, [SERVER, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stdout.on('data', (d) => (out += d));
  child.stderr.on('data', (d) => (err += d));
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const listening = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no start: ${out} ${err}`)), 5000);
    child.stdout.on('data', () => {
      const m = /listening on http:\/\/127\.0\.0\.1:(\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    exited.then(() => {
      clearTimeout(timer);
      reject(new Error(`exited: ${err}`));
    });
  });
  return { child, exited, listening, output: () => out, errors: () => err };
}

test('the program listens on 127.0.0.1, logs one line per request and stops on SIGTERM', async () => {
  const p = run(['--port', '0', '--seed', '5']);
  const port = await p.listening;
  const base = `http://127.0.0.1:${port}`;
  const login = await fetch(`${base}/api/app/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ username: 'retailer1', password: 'counter-one', deviceId: 'd1', userDevice: 'Exe' }),
  });
  assert.equal((await login.json()).success, true);
  const timer = await (await fetch(`${base}/api/app/gettimer?gameId=wbzegyzA`)).json();
  assert.equal(timer.totalTimer, 60);
  p.child.kill('SIGTERM');
  assert.equal(await p.exited, 0);
  const lines = p.output().split('\n').filter((l) => l.includes('/api/app/'));
  assert.equal(lines.length, 2);
  assert.match(lines[0], /POST \/api\/app\/login -> 200/);
  assert.doesNotMatch(p.output(), /counter-one/, 'no password in the log');
});

test('a data file replaces the seed', async () => {
  const seed = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'seed.json'), 'utf8'));
  seed.accounts = [{ ...seed.accounts[0], username: 'solo', approvedGameIds: ['pellisk', 'wbzegyzA'] }];
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'standin-')), 'data.json');
  fs.writeFileSync(file, JSON.stringify(seed));
  const p = run(['--port', '0', '--data', file, '--quiet']);
  const port = await p.listening;
  const r = await fetch(`http://127.0.0.1:${port}/api/app/login`, {
    method: 'POST',
    body: JSON.stringify({ username: 'solo', password: 'counter-one', deviceId: 'd', userDevice: 'Apk' }),
  });
  const body = await r.json();
  assert.deepEqual(body.approvedGameList.map((g) => g.gameName), ['Brisola', 'Pellisk']);
  assert.equal(body.games.length, 17);
  p.child.kill('SIGTERM');
  assert.equal(await p.exited, 0);
  fs.rmSync(path.dirname(file), { recursive: true });
});

test('bad arguments and bad data files stop the program with a message', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'standin-'));
  const badData = path.join(dir, 'bad.json');
  fs.writeFileSync(badData, JSON.stringify({ accounts: [{ username: 'x' }], games: [] }));
  const cases = [
    [[], 2, /--port PORT is required/],
    [['--port', 'abc'], 2, /--port PORT is required/],
    [['--port', '0', '--colour'], 2, /unknown argument --colour/],
    [['--port', '0', '--data', badData], 1, /"password" must be a text/],
  ];
  for (const [args, code, message] of cases) {
    const p = run(args);
    p.listening.catch(() => {});
    assert.equal(await p.exited, code, args.join(' '));
    assert.match(p.errors(), message);
  }
  fs.rmSync(dir, { recursive: true });
});
