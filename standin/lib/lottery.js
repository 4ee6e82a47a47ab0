'use strict';
// The lottery's own replies: the id of the draw that takes bets now (a sale names it, so a sale
// that reaches the server after its draw closed is refused instead of going to the next one), the
// current and next draw times, and the results grid: the ended draws as one list per day (newest
// day first, each day newest first; the terminal orders them by their date and time).

const t = require('./timefmt');

const pad2 = (n) => String(n).padStart(2, '0');

/** "yyyy-MM-dd HH:mm:ss" of a time in ms (24-hour clock). */
function dateTimeText(ms) {
  const d = new Date(ms);
  return `${t.dateText(ms)} ${pad2(d.getHours())}:${pad2(d.getMinutes())}:${pad2(d.getSeconds())}`;
}

const times = (endAt) => ({ timeopen: t.clockMinutes(endAt), timeclose: t.meridiem(endAt) });

/** The nextdrawnew reply: the open draw's id (spelled "nextrdraw" as the terminal reads it). */
function timeId(state, gameId) {
  const draw = state.clock(gameId).current(state.now());
  return { success: true, nextrdraw: [{ _id: draw._id, ...times(draw.endAt) }] };
}

function currentDraw(state, gameId) {
  const draw = state.clock(gameId).current(state.now());
  return { success: true, currentdraw: times(draw.endAt) };
}

function nextDraw(state, gameId) {
  const clock = state.clock(gameId);
  const draw = clock.current(state.now());
  return { success: true, nextdraw: times(draw.endAt + clock.lengthMs) };
}

/** True when `id` names the draw that takes bets now. */
function isOpenDraw(state, gameId, id) {
  return state.clock(gameId).current(state.now())._id === id;
}

function grid(state, gameId, limit) {
  const days = new Map();
  for (const d of state.clock(gameId).ended(state.now(), limit)) {
    const day = t.dateText(d.endAt);
    if (!days.has(day)) days.set(day, []);
    days.get(day).push({
      ...times(d.endAt),
      date: dateTimeText(d.endAt),
      drawno: d.result.drawno,
      booster: d.result.booster,
      randomvalue: d.result.randomvalue,
    });
  }
  return { success: true, data: [...days.values()] };
}

module.exports = { timeId, currentDraw, nextDraw, isOpenDraw, grid, dateTimeText };
