'use strict';
// The roulette game: results 0..36 and "00", split lines staked and paid by the number they
// cover, and the getBetDataNew restore per label.
const { test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { start, USER1 } = require('../support/harness');

const QUENMAR = 'laolzgoK';
let h;
before(async () => {
  h = await start();
});
after(() => h.close());
beforeEach(() => h.reset([QUENMAR]));

const split = (label, shares) => label.split('-').map((drawno, i) => ({ drawno, drawqty: shares[i], drawtotal: shares[i], label }));
const bet = (draws) => h.bet(draws, { gameId: QUENMAR });
const tempWin = async () => (await h.get(`/api/app/tempwinamount?id=${USER1}&gameId=${QUENMAR}`)).json;

test('the roulette is approved and draws 0 to 36 and 00', async () => {
  const login = (await h.login()).json;
  assert.ok(login.approvedGameList.some((g) => g.gameId === QUENMAR && g.gameName === 'Quenmar'));
  for (const drawno of ['00', '0', '36']) {
    await h.closeWith(QUENMAR, drawno);
    const r = (await h.get(`/api/app/winresult?gameId=${QUENMAR}&adminId=a`)).json;
    assert.equal(r.data[0].drawno, drawno);
    await h.control('POST', 'seconds-left', { gameId: QUENMAR, seconds: 600 });
  }
  const refused = await h.control('POST', 'next-result', { gameId: QUENMAR, drawno: '37' }).catch((e) => e);
  assert.ok(refused instanceof Error);
});

test('split lines are accepted and the covered number that is drawn pays its share', async () => {
  const r = await bet([...split('1-2-3', [3.34, 3.33, 3.33]), ...split('0-00', [2.5, 2.5])]);
  assert.equal(r.json.success, true);
  await h.closeWith(QUENMAR, '2');
  assert.deepEqual(await tempWin(), { success: true, winamount: 119.88, playamount: 15 });
  await h.reset([QUENMAR]);
  await bet(split('0-00', [2.5, 2.5]));
  await h.closeWith(QUENMAR, '00');
  assert.equal((await tempWin()).winamount, 90);
});

test('getBetDataNew gives each label one row per ticket, on the open draw only', async () => {
  const empty = (await h.get(`/api/app/getBetDataNew?userId=${USER1}&gameId=${QUENMAR}`)).json;
  assert.deepEqual(empty, { success: true, data: {} });
  await bet([...split('1-2', [2.5, 2.5]), { drawno: '17', drawqty: 5, drawtotal: 5, label: '17' }]);
  await bet(split('1-2', [1, 1]));
  const r = (await h.get(`/api/app/getBetDataNew?userId=${USER1}&gameId=${QUENMAR}`)).json;
  assert.deepEqual(Object.keys(r.data).sort(), ['1-2', '17']);
  assert.deepEqual(r.data['1-2'].map((row) => row.sumDrawQty), [5, 2]);
  assert.deepEqual(r.data['17'].map((row) => row.sumDrawQty), [5]);
  await h.control('POST', 'seconds-left', { gameId: QUENMAR, seconds: 2 });
  assert.deepEqual((await h.get(`/api/app/getBetDataNew?userId=${USER1}&gameId=${QUENMAR}`)).json.data, {});
});
