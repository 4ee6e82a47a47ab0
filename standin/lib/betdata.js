'use strict';
// The getBetData reply of the triple-digit game: a user's stakes on the current draw, one row per
// position (its digits as `_id`, so 7, 07 and 007 stay apart), with the result of the draw the
// bets belong to, which is empty while that draw takes bets.

/** [{ _id, sumDrawQty, resultDrawno, resultBooster }] of the user's tickets on the open draw. */
function betDataByPosition(state, userId, gameId) {
  const open = state.currentBets(userId, gameId);
  const draw = state.clock(gameId).current(state.now());
  const result = draw.result || null;
  return open.map((b) => ({
    _id: b.drawno,
    sumDrawQty: b.sumDrawQty,
    resultDrawno: result ? result.drawno : '',
    resultBooster: result ? result.booster : 0,
  }));
}

module.exports = { betDataByPosition };
