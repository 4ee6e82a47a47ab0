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

/**
 * The draws an advance sale may name: the current one listed first but not pickable (the board's
 * own sale goes to it), then the coming ones, pickable.
 */
function advanceDraws(state, gameId, count) {
  const clock = state.clock(gameId);
  const now = state.now();
  const row = (d, timestatus) => ({ _id: d._id, ...times(d.endAt), timestatus });
  return {
    success: true,
    message: '',
    draws: [row(clock.current(now), 1), ...clock.upcoming(now, count).map((d) => row(d, 0))],
  };
}

/** Result state of a listed ticket: 0 upcoming, 1 drawn (won or lost), 3 cancelled. */
const LIST_STATUS = { pending: 0, won: 1, lost: 1, claimed: 1, cancelled: 3 };

function ticketList(tickets) {
  return {
    success: true,
    data: tickets.map((tk) => ({
      ticketid: tk.ticketid,
      date: t.dateText(tk.createdAt),
      ...times(tk.draw.endAt),
      playpoints: String(Math.round(tk.stake * 100) / 100),
      status: LIST_STATUS[tk.status],
      winpoints: Math.round(tk.win),
    })),
  };
}

/** The account statement: one entry per day with tickets, oldest day first. */
function statement(account, sums, tickets) {
  const days = new Map();
  for (const tk of tickets) {
    const day = t.dateText(tk.createdAt);
    if (!days.has(day)) days.set(day, []);
    days.get(day).push(tk);
  }
  const data = [...days.keys()].sort().map((day) => {
    const s = sums(days.get(day));
    return {
      date: day, userId: account._id, name: account.name,
      playpoints: Math.round(s.play), winpoints: Math.round(s.win), net: Math.round(s.play - s.win), totalTickets: s.count,
    };
  });
  return { success: true, message: data.length ? '' : 'No history for these dates', data };
}

/** The results of the draws that ended on one day, in draw order. */
function dayResults(state, gameId, day) {
  const pad2 = (n) => String(n).padStart(2, '0');
  const clock24 = (ms) => {
    const d = new Date(ms);
    return `${pad2(d.getHours())}:${pad2(d.getMinutes())}:${pad2(d.getSeconds())}`;
  };
  const ended = state.clock(gameId).ended(state.now(), 50).filter((d) => t.dateText(d.endAt) === day).reverse();
  return {
    success: true,
    message: '',
    ResultData: ended.map((d) => ({
      timeopen: clock24(d.openAt),
      timeclose: clock24(d.endAt),
      generated_time: dateTimeText(d.closeAt),
      drawno: d.result.drawno,
      booster: d.result.booster,
    })),
  };
}

module.exports = { timeId, currentDraw, nextDraw, isOpenDraw, grid, dateTimeText, advanceDraws, ticketList, statement, dayResults };
