'use strict';
// The twelve-card games (Feyvarn12 and Kestimo): approved for the demo account, J, Q and K codes as
// results on a 90-second clock (an ace is neither a result nor a position), and 11 times the stake
// on the drawn card times the booster.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { start, line, USER1 } = require('../support/harness');

const GAMES = [
  { gameId: 'feyvarn12', gameName: 'Feyvarn12' },
  { gameId: 'kestimo', gameName: 'Kestimo' },
];
let h;
before(async () => {
  h = await start();
});
after(() => h.close());

for (const { gameId, gameName } of GAMES) {
  test(`${gameName} is approved and draws only twelve-card codes on a 90-second clock`, async () => {
    await h.reset([gameId]);
    const login = (await h.login()).json;
    assert.ok(login.approvedGameList.some((g) => g.gameId === gameId && g.gameName === gameName));
    assert.equal((await h.get(`/api/app/gettimer?gameId=${gameId}`)).json.totalTimer, 90);
    const history = (await h.get(`/api/app/lastresults?adminId=a&gameId=${gameId}&limit=10`)).json;
    for (const d of history.data) assert.match(d.drawno, /^[JQK][SHDC]$/);
    for (const wrong of ['AH', 'K', '10H']) {
      const refused = await h.control('POST', 'next-result', { gameId, drawno: wrong }).catch((e) => e);
      assert.ok(refused instanceof Error, wrong);
    }
    assert.equal((await h.bet([line('AH', 5)], { gameId })).json.success, false, 'no ace position');
  });

  test(`${gameName} pays 11 times the stake on the drawn card, times the booster`, async () => {
    for (const c of [{ drawno: 'KH', booster: 1, win: 110 }, { drawno: 'KH', booster: 2, win: 220 }, { drawno: 'QS', booster: 3, win: 0 }]) {
      await h.reset([gameId]);
      await h.bet([line('KH', 10), line('JC', 5)], { gameId });
      await h.closeWith(gameId, c.drawno, c.booster);
      const r = (await h.get(`/api/app/tempwinamount?id=${USER1}&gameId=${gameId}`)).json;
      assert.deepEqual(r, { success: true, winamount: c.win, playamount: 15 }, `${c.drawno} x${c.booster}`);
    }
  });
}
