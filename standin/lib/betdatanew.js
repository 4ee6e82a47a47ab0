'use strict';
// The getBetDataNew reply: a user's stakes on the current draw of a game, per bet label. A label
// is what the terminal wrote for one position ("17", "1-2", "0-00"); each ticket that staked it
// gives one row with the label's total on that ticket, and the last drawn number of the game.

const { round2 } = require('./state');

/** { label: [{ sumDrawQty, resultDrawno }, ...] } of the user's tickets on the open draw. */
function betDataByLabel(state, userId, gameId) {
  state.account(userId);
  const clock = state.clock(gameId);
  const now = state.now();
  const data = {};
  if (!clock.isOpen(now)) return data;
  const draw = clock.current(now);
  const last = clock.latestDecided(now);
  const resultDrawno = last && last.result ? last.result.drawno : '';
  for (const id of state.ticketsByDraw.get(draw._id) || []) {
    const t = state.tickets.get(id);
    if (t.userId !== userId || t.status === 'cancelled') continue;
    const perLabel = new Map();
    for (const l of t.lines) {
      const label = l.label || l.drawno;
      perLabel.set(label, (perLabel.get(label) || 0) + l.drawtotal);
    }
    for (const [label, total] of perLabel) {
      if (!data[label]) data[label] = [];
      data[label].push({ sumDrawQty: round2(total), resultDrawno });
    }
  }
  return data;
}

module.exports = { betDataByLabel };
