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

// A position's stake goes out as one single-precision share per covered number, written with every
// digit the terminal's float holds: 10 on three numbers is 3.3333333 each, 10 on red 0.5555556.
const RED = ['1', '3', '5', '7', '9', '12', '14', '16', '18', '19', '21', '23', '25', '27', '30', '32', '34', '36'];
const shares = (numbers, share) => split(numbers.join('-'), numbers.map(() => share));

test('equal shares of a split stake take the stake and pay the same on every number they cover', async () => {
  const cases = [
    { lines: shares(RED, 0.5555556), drawn: ['1', '21', '36'], win: 20, play: 10 },
    { lines: shares(['1', '2', '3'], 3.3333333), drawn: ['1', '3'], win: 120, play: 10 },
    { lines: shares(['0', '00'], 2.5), drawn: ['0', '00'], win: 90, play: 5 },
  ];
  for (const c of cases) {
    for (const drawno of c.drawn) {
      await h.reset([QUENMAR]);
      const before = await h.balance();
      const r = await bet(c.lines);
      assert.equal(r.json.success, true, r.text);
      assert.equal(r.json.ticketData.playpoints, String(c.play));
      assert.equal(await h.balance(), before - c.play);
      await h.closeWith(QUENMAR, drawno);
      assert.deepEqual(await tempWin(), { success: true, winamount: c.win, playamount: c.play }, `${c.lines[0].label} on ${drawno}`);
    }
  }
});

test('the ticket of a split stake gives each number its share, not its share in cents', async () => {
  const r = await bet([...shares(['1', '2', '3'], 3.3333333), { drawno: '1', drawqty: 5, drawtotal: 5, label: '1' }]);
  const printed = (await h.get(`/api/app/printticket?ticketid=${r.json.ticketData.ticketid}&id=${USER1}`)).json;
  assert.equal(printed.ticketData[0].playpoints, '15');
  assert.deepEqual(printed.drawData, [
    { drawno: '1', drawtotal: 8.3333333 },
    { drawno: '2', drawtotal: 3.3333333 },
    { drawno: '3', drawtotal: 3.3333333 },
  ]);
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
