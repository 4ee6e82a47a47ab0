'use strict';
// Pellisk and Morvayne: approved for the seeded retailer, 90-second draws of one digit, boosters
// 2 and 4, and results a test can fix through the control API.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, USER1 } = require('../support/harness');

const GAMES = ['pellisk', 'morvayne'];

let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset(GAMES));

test('both games are approved and run 90-second draws', async () => {
  const approved = (await h.login()).json.approvedGameList.map((g) => [g.gameName, g.gameId]);
  assert.deepEqual(approved.filter(([name]) => name === 'Pellisk' || name === 'Morvayne'), [['Pellisk', 'pellisk'], ['Morvayne', 'morvayne']]);
  for (const gameId of GAMES) assert.equal((await h.get(`/api/app/gettimer?gameId=${gameId}`)).json.totalTimer, 90, gameId);
});

test('a fixed result and booster come back from the win result and the strip, and multiply the win', async () => {
  for (const gameId of GAMES) {
    for (const [drawno, booster] of [['7', 4], ['0', 2], ['9', 1]]) {
      assert.equal((await h.bet([line(drawno, 10)], { gameId })).status, 200);
      await h.closeWith(gameId, drawno, booster);
      const win = (await h.get(`/api/app/winresult?gameId=${gameId}&adminId=a`)).json.data[0];
      assert.deepEqual([win.drawno, win.booster], [drawno, booster], `${gameId} ${drawno}`);
      await h.control('POST', 'seconds-left', { gameId, seconds: 0 });
      const last = (await h.get(`/api/app/lastresults?adminId=a&gameId=${gameId}&limit=10`)).json.data[0];
      assert.deepEqual([last.drawno, last.booster], [drawno, booster], `${gameId} ${drawno}`);
      const temp = (await h.get(`/api/app/tempwinamount?id=${USER1}&gameId=${gameId}`)).json;
      assert.equal(temp.winamount, 90 * booster, `${gameId} ${drawno}`);
      await h.reset(GAMES);
    }
  }
});

test('only the digits 0 to 9 are positions and results', async () => {
  for (const gameId of GAMES) {
    for (const drawno of ['10', '-1', 'A', '']) {
      const r = await h.call('POST', '/__control/next-result', { body: { gameId, drawno } });
      assert.equal(r.status, 400, `${gameId} ${drawno}`);
    }
    assert.notEqual((await h.bet([line('10', 5)], { gameId })).status, 200, gameId);
  }
});

test('random boosters are 2 or 4 (1 without booster)', async () => {
  const seen = new Set();
  for (const gameId of GAMES) {
    const results = (await h.get(`/api/app/lastresults?adminId=a&gameId=${gameId}&limit=10`)).json.data;
    for (const r of results) seen.add(r.booster);
    for (let i = 0; i < 400; i++) seen.add(h.service.state.clocks.get(gameId).randomBooster());
  }
  assert.deepEqual([...seen].sort(), [1, 2, 4]);
});
