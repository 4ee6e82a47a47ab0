'use strict';
// The Yarvo card row and day results: the row holds the results of the current run of twelve
// draws of the day, card 1 first; a thirteenth result starts a new row on card 1.

const t = require('./timefmt');

const ROW = 12;

/** The game's ended draws of one day ("yyyy-MM-dd"), newest first. */
function endedOn(state, gameId, date) {
  return state.clock(gameId).ended(state.now(), 50).filter((d) => t.dateText(d.endAt) === date);
}

function itemOf(d) {
  return { _id: d._id, drawno: d.result.drawno, booster: d.result.booster, color: d.result.color };
}

/** The declareresultcount reply: how many cards of today's current row show a result, and those. */
function resultCount(state, gameId) {
  const ended = endedOn(state, gameId, t.dateText(state.now()));
  const inRow = ended.length === 0 ? 0 : ((ended.length - 1) % ROW) + 1;
  return {
    success: true,
    currentCount: inRow,
    totalTodayResults: ended.length,
    data: ended.slice(0, inRow).reverse().map(itemOf),
  };
}

/** The dayresults reply: every result of `date`, newest first, with its draw time. */
function dayResults(state, gameId, date) {
  const ended = endedOn(state, gameId, date);
  return {
    success: true,
    date,
    count: ended.length,
    data: ended.map((d) => ({
      gameid: gameId,
      ...itemOf(d),
      joker: '',
      type: '',
      timeopen: t.clockMinutes(d.endAt),
      timeclose: t.meridiem(d.endAt),
      time: t.drawTimeText(d.endAt),
    })),
  };
}

module.exports = { resultCount, dayResults, ROW };
