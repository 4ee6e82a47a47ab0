'use strict';
// The REST paths under /api/app/ with the keys, key order and value types the terminal reads.
// Each handler takes the request context and returns the reply object (status 200); failures are
// thrown as BadInput / Unknown / Refusal and rendered by the HTTP layer with the route's flag key.

const { BadInput, Refusal, Reply } = require('./errors');
const { State, round2, ADVANCE_DRAWS } = require('./state');
const { hashText } = require('./rng');
const t = require('./timefmt');
const { betDataByLabel } = require('./betdatanew');
const yarvo = require('./yarvo');
const { betDataByPosition } = require('./betdata');
const lottery = require('./lottery');

// ----- input helpers -----

/** A required, non-empty query value. */
function need(ctx, name) {
  const v = ctx.query.get(name);
  if (v === null || v === '') throw new BadInput(`Query value "${name}" is required`);
  return v;
}

function needDate(ctx, name) {
  const v = need(ctx, name);
  if (!t.isDateText(v)) throw new BadInput(`Query value "${name}" must be a date written yyyy-MM-dd`);
  return v;
}

function optLimit(ctx, name, fallback, max) {
  const v = ctx.query.get(name);
  if (v === null || v === '') return fallback;
  if (!/^[0-9]+$/.test(v) || Number(v) < 1) throw new BadInput(`Query value "${name}" must be a positive whole number`);
  return Math.min(Number(v), max);
}

/** The body parsed as a JSON object. */
function jsonBody(ctx) {
  let v;
  try {
    v = JSON.parse(ctx.body);
  } catch {
    throw new BadInput('Malformed JSON body');
  }
  if (v === null || typeof v !== 'object' || Array.isArray(v)) throw new BadInput('JSON body must be an object');
  return v;
}

/** The body as form fields or, when it is sent as JSON, as a JSON object. */
function formOrJson(ctx) {
  const type = (ctx.headers['content-type'] || '').toLowerCase();
  if (type.includes('json')) return jsonBody(ctx);
  return Object.fromEntries(new URLSearchParams(ctx.body));
}

function field(obj, key, { optional = false } = {}) {
  const v = obj[key];
  if (v === undefined || v === null || v === '') {
    if (optional) return '';
    throw new BadInput(`Field "${key}" is required`);
  }
  if (typeof v !== 'string') throw new BadInput(`Field "${key}" must be a text`);
  return v;
}

/** The bet lines of a create-bet body: position text (a number is taken as its text), points staked, label. */
function betLines(body) {
  const draws = body.draws;
  if (!Array.isArray(draws) || draws.length === 0) throw new BadInput('Field "draws" must be a non-empty list');
  return draws.map((d, i) => {
    if (d === null || typeof d !== 'object') throw new BadInput(`draws[${i}] must be an object`);
    const drawno = typeof d.drawno === 'number' ? String(d.drawno) : d.drawno;
    if (typeof drawno !== 'string' || drawno === '') throw new BadInput(`draws[${i}].drawno is required`);
    if (typeof d.drawtotal !== 'number' || !Number.isFinite(d.drawtotal) || d.drawtotal <= 0) {
      throw new BadInput(`draws[${i}].drawtotal must be a positive number`);
    }
    return { drawno, drawtotal: d.drawtotal, label: typeof d.label === 'string' ? d.label : '' };
  });
}

// ----- reply records -----

const money = (x) => String(round2(x));
/** Points summed from single-precision shares, to seven decimals: the sum's binary noise goes, the shares stay. */
const shareDigits = (x) => Math.round(x * 1e7) / 1e7;

function drawRecord(draw) {
  const r = draw.result;
  return {
    _id: draw._id,
    drawno: r.drawno,
    color: r.color,
    joker: '',
    type: '',
    booster: r.booster,
    randomvalue: r.randomvalue,
    timeopen: t.clockMinutes(draw.endAt),
    timeclose: t.meridiem(draw.endAt),
  };
}

const drawTimes = (draw) => ({ timeopen: t.clockMinutes(draw.endAt), timeclose: t.meridiem(draw.endAt) });

function historyItem(tk) {
  const [status, statusName] = State.statusOf(tk);
  return {
    ticketId: tk.ticketid,
    gameId: tk.gameId,
    played: Math.round(tk.stake),
    won: Math.round(tk.win),
    end: Math.round(tk.stake - tk.win),
    status,
    statusName,
    result: tk.result ? tk.result.drawno : '',
    drawtime: t.drawTimeText(tk.draw.endAt),
    tickettime: `${t.dateText(tk.createdAt)} ${t.ticketTimeText(tk.createdAt)}`,
  };
}

/** Players shown for a game: a smooth daily curve plus a small step every 15 s. */
function activePlayers(gameId, now) {
  const d = new Date(now);
  const hour = d.getHours() + d.getMinutes() / 60;
  const base = 40 + (hashText(gameId) % 160);
  const wave = 1 + 0.6 * Math.sin(((hour - 9) / 24) * 2 * Math.PI);
  const step = hashText(`${gameId}:${Math.floor(now / 15000)}`) % 25;
  return Math.round(base * wave) + step;
}

// ----- the routes -----

const routes = {};
/** Registers a route. `flag` is the reply's success key; `unknownAsRefusal` renders unknown ids as flag false. */
function route(method, path, handler, { flag = 'success', unknownAsRefusal = false } = {}) {
  routes[`${method} ${path}`] = { handler, flag, unknownAsRefusal };
}

route(
  'POST',
  '/api/app/login',
  (ctx) => {
    const b = jsonBody(ctx);
    const username = field(b, 'username');
    const password = field(b, 'password');
    const deviceId = field(b, 'deviceId');
    const userDevice = field(b, 'userDevice', { optional: true });
    const a = ctx.state.login(username, password, deviceId, userDevice);
    if (!a) return new Reply(401, { message: 'Invalid username or password', success: false });
    return {
      message: 'Login successful',
      success: true,
      _id: a._id,
      adminId: a.adminId,
      games: ctx.state.games.map((g) => ctx.state.wireGame(g)),
      approvedGameList: ctx.state.approvedGames(a),
    };
  },
);

route(
  'GET',
  '/api/app/logout',
  (ctx) => {
    ctx.state.logout(need(ctx, 'id'));
    return { message: 'Logged out successfully', status: true };
  },
  { flag: 'status', unknownAsRefusal: true },
);

route('GET', '/api/app/getBalance', (ctx) => ({ success: true, balance: ctx.state.account(need(ctx, 'id')).balance }));

route(
  'GET',
  '/api/app/checkdeviceid',
  (ctx) => ({ status: true, deviceId: ctx.state.account(need(ctx, 'userId')).deviceId }),
  { flag: 'status' },
);

route(
  'POST',
  '/api/app/changepassword',
  (ctx) => {
    const b = jsonBody(ctx);
    ctx.state.changePassword(field(b, 'id'), field(b, 'oldpassword'), field(b, 'newpassword'));
    return { success: true, message: 'Password changed successfully' };
  },
  { unknownAsRefusal: true },
);

route('GET', '/api/app/active-players', (ctx) => {
  const gameId = need(ctx, 'gameId');
  return { success: true, gameId, counts: activePlayers(gameId, ctx.state.now()) };
});

route('GET', '/api/app/totalsinfo', (ctx) => {
  const from = needDate(ctx, 'fromdate');
  const to = needDate(ctx, 'todate');
  const s = ctx.state.sums(ctx.state.ticketsBetween(need(ctx, 'userId'), null, from, to));
  return {
    success: true,
    message: '',
    totalPlaypoints: money(s.play),
    totalWinpoints: money(s.win),
    totalEndpoints: money(s.play - s.win),
  };
});

route('GET', '/api/app/gettimer', (ctx) => {
  const gameId = need(ctx, 'gameId');
  const g = ctx.state.game(gameId);
  const left = ctx.state.clock(gameId).secondsLeft(ctx.state.now());
  return {
    time: t.timerText(left, g.timerFormat),
    totalTimer: g.drawSeconds,
    gameId,
    type: 'timer',
    format: g.timerFormat === 'mm:ss' ? 'minutes' : 'seconds',
  };
});

route('GET', '/api/app/nextdraw', (ctx) => {
  const draw = ctx.state.clock(need(ctx, 'gameId')).current(ctx.state.now());
  return { success: true, data: [{ _id: draw._id, ...drawTimes(draw) }] };
});

route('GET', '/api/app/lastresults', (ctx) => {
  need(ctx, 'adminId');
  const clock = ctx.state.clock(need(ctx, 'gameId'));
  const limit = optLimit(ctx, 'limit', 10, 50);
  return { success: true, data: clock.ended(ctx.state.now(), limit).map(drawRecord) };
});

route('GET', '/api/app/winresult', (ctx) => {
  const clock = ctx.state.clock(need(ctx, 'gameId'));
  need(ctx, 'adminId');
  return { success: true, data: [drawRecord(clock.latestDecided(ctx.state.now()))] };
});

route('POST', '/api/app/createbet', (ctx) => {
  const b = jsonBody(ctx);
  const userId = field(b, 'userId');
  const gameId = field(b, 'gameId');
  const tk = ctx.state.createBet(userId, gameId, betLines(b));
  return { success: true, message: 'Bet placed successfully', ticketData: { ticketid: tk.ticketid, playpoints: money(tk.stake) } };
});

route('GET', '/api/app/printticket', (ctx) => {
  const tk = ctx.state.ownTicket(need(ctx, 'ticketid'), need(ctx, 'id'));
  const perPosition = new Map();
  // Each position's points keep the digits of its shares: a stake split over three numbers is
  // 3.3333333 on each, and a ticket printing cents would no longer add up to the stake.
  for (const l of tk.lines) perPosition.set(l.drawno, (perPosition.get(l.drawno) || 0) + l.drawtotal);
  return {
    success: true,
    message: '',
    ticketData: [
      {
        ticketid: tk.ticketid,
        drawtime: t.drawTimeText(tk.draw.endAt),
        ticketTime: t.ticketTimeText(tk.createdAt),
        playpoints: money(tk.stake),
      },
    ],
    drawData: [...perPosition].map(([drawno, drawtotal]) => ({ drawno, drawtotal: shareDigits(drawtotal) })),
  };
});

route(
  'POST',
  '/api/app/claim',
  (ctx) => {
    const b = jsonBody(ctx);
    const win = ctx.state.claim(field(b, 'ticketid'), field(b, 'id'));
    return { success: true, message: `Congratulations! You won ${money(win)} points` };
  },
  { unknownAsRefusal: true },
);

route('GET', '/api/app/tempwinamount', (ctx) => {
  const w = ctx.state.tempWin(need(ctx, 'id'), need(ctx, 'gameId'));
  return { success: true, winamount: w.winamount, playamount: w.playamount };
});

route('GET', '/api/app/claimtempamount', (ctx) => {
  const amount = ctx.state.claimTempWin(need(ctx, 'id'), need(ctx, 'gameId'));
  return { success: true, message: `${money(amount)} points added to your balance` };
});

route('GET', '/api/app/getdrawbalance', (ctx) => {
  const userId = need(ctx, 'userId');
  const gameId = need(ctx, 'gameId');
  const w = ctx.state.tempWin(userId, gameId);
  const draw = w.draw || ctx.state.clock(gameId).latestDecided(ctx.state.now());
  return { success: true, data: { ...drawTimes(draw), drawno: draw.result.drawno } };
});

route('GET', '/api/app/previousbets', (ctx) => ({
  success: true,
  data: ctx.state.currentBets(need(ctx, 'userId'), need(ctx, 'gameId')),
}));

route('GET', '/api/app/getBetData', (ctx) => ({
  success: true,
  data: betDataByPosition(ctx.state, need(ctx, 'userId'), need(ctx, 'gameId')),
}));

route('GET', '/api/app/getBetDataNew', (ctx) => ({
  success: true,
  data: betDataByLabel(ctx.state, need(ctx, 'userId'), need(ctx, 'gameId')),
}));

route('GET', '/api/app/ticketdetails', (ctx) => {
  const ticketId = need(ctx, 'ticketId');
  const tk = ctx.state.tickets.get(ticketId);
  if (!tk) throw new Refusal('Ticket not found');
  ctx.state.clock(tk.gameId).advance(ctx.state.now());
  return {
    success: true,
    message: '',
    data: {
      ticketId: tk.ticketid,
      playPoints: money(tk.stake),
      winPoints: money(tk.win),
      drawno: tk.result ? tk.result.drawno : '',
      booster: tk.result ? tk.result.booster : 0,
    },
  };
});

route('GET', '/api/app/gamehistory', (ctx) => {
  const id = need(ctx, 'id');
  const from = needDate(ctx, 'startDate');
  const to = needDate(ctx, 'endDate');
  const gameId = need(ctx, 'gameId');
  const limit = optLimit(ctx, 'limit', 10, 100);
  const list = ctx.state.ticketsBetween(id, gameId, from, to).slice(0, limit);
  return { success: true, message: '', data: list.map(historyItem) };
});

route('GET', '/api/app/accounts', (ctx) => {
  const id = need(ctx, 'id');
  const from = needDate(ctx, 'startDate');
  const to = needDate(ctx, 'endDate');
  const gameId = need(ctx, 'gameId');
  const a = ctx.state.account(id);
  const s = ctx.state.sums(ctx.state.ticketsBetween(id, gameId, from, to));
  const commission = Math.round((s.play * a.commissionPercent) / 100);
  const net = Math.round(s.play - s.win);
  const now = ctx.state.now();
  return {
    success: true,
    message: '',
    data: {
      startDate: from,
      endDate: to,
      userId: a._id,
      name: a.name,
      playpoints: Math.round(s.play),
      winpoints: Math.round(s.win),
      claim: Math.round(s.claimed),
      unclaim: Math.round(s.win - s.claimed),
      net,
      commission,
      ntp: net - commission,
      totalTickets: s.count,
      servertime: `${t.dateText(now)} ${t.ticketTimeText(now)}`,
    },
  };
});

route(
  'POST',
  '/api/app/cancelticket',
  (ctx) => {
    const b = formOrJson(ctx);
    ctx.state.cancel(field(b, 'ticketid'), field(b, 'id'));
    return { success: true, message: 'Ticket cancelled successfully' };
  },
  { unknownAsRefusal: true },
);

route(
  'POST',
  '/api/app/allclaimbet',
  (ctx) => {
    const b = jsonBody(ctx);
    const paid = ctx.state.claimAll(field(b, 'userId'), field(b, 'gameId'));
    const total = round2(paid.reduce((s, tk) => s + tk.win, 0));
    return {
      success: true,
      message: `${paid.length} winning ticket(s) claimed`,
      totalWinAmount: Math.round(total),
      claimDetails: paid.map((tk) => ({
        ticketid: tk.ticketid,
        luckynumber: tk.result.drawno,
        wonpoints: Math.round(tk.win),
        drawtime: t.drawTimeText(tk.draw.endAt),
      })),
    };
  },
  { unknownAsRefusal: true },
);

route('GET', '/api/app/declareresultcount', (ctx) => {
  need(ctx, 'adminId');
  return yarvo.resultCount(ctx.state, need(ctx, 'gameId'));
});

route('GET', '/api/app/dayresults', (ctx) => {
  need(ctx, 'adminId');
  return yarvo.dayResults(ctx.state, need(ctx, 'gameId'), needDate(ctx, 'date'));
});

route('GET', '/api/app/nextdrawnew', (ctx) => {
  need(ctx, 'adminId');
  return lottery.timeId(ctx.state, need(ctx, 'gameId'));
});

route('GET', '/api/app/gamecurrentdraw', (ctx) => {
  need(ctx, 'adminId');
  return lottery.currentDraw(ctx.state, need(ctx, 'gameId'));
});

route('GET', '/api/app/gamenextdraw', (ctx) => {
  need(ctx, 'adminId');
  return lottery.nextDraw(ctx.state, need(ctx, 'gameId'));
});

route('GET', '/api/app/gridresults', (ctx) => {
  need(ctx, 'adminId');
  return lottery.grid(ctx.state, need(ctx, 'gameId'), optLimit(ctx, 'limit', 50, 50));
});

route('POST', '/api/app/createbetnew', (ctx) => {
  const b = jsonBody(ctx);
  const userId = field(b, 'userId');
  const gameId = field(b, 'gameId');
  const timeid = field(b, 'timeid');
  const lines = betLines(b);
  if (!lottery.isOpenDraw(ctx.state, gameId, timeid)) throw new Refusal('This draw is closed for bets');
  const tk = ctx.state.createBet(userId, gameId, lines);
  return { success: true, message: 'Bet placed successfully', ticketData: [{ ticketid: tk.ticketid, playpoints: money(tk.stake) }] };
});

route('GET', '/api/app/advancedraws', (ctx) => lottery.advanceDraws(ctx.state, need(ctx, 'gameId'), ADVANCE_DRAWS));

route('POST', '/api/app/createbetlottory', (ctx) => {
  const b = jsonBody(ctx);
  const ids = b.advanceDraws;
  if (!Array.isArray(ids) || ids.some((id) => typeof id !== 'string')) throw new BadInput('Field "advanceDraws" must be a list of texts');
  const sold = ctx.state.createAdvanceBet(field(b, 'userId'), field(b, 'gameId'), ids, betLines(b));
  return {
    success: true,
    message: 'Advance bet placed successfully',
    ticketData: sold.map((tk) => ({ ticketid: tk.ticketid, playpoints: money(tk.stake) })),
  };
});

route('GET', '/api/app/tickets', (ctx) => {
  const limit = optLimit(ctx, 'limit', 10, 100);
  return lottery.ticketList(ctx.state.ticketsOf(need(ctx, 'id'), need(ctx, 'gameId'), limit));
});

route('GET', '/api/app/gamehistorybydatewise', (ctx) => {
  const id = need(ctx, 'id');
  const tickets = ctx.state.ticketsBetween(id, need(ctx, 'gameId'), needDate(ctx, 'startDate'), needDate(ctx, 'endDate'));
  return lottery.statement(ctx.state.account(id), (list) => ctx.state.sums(list), tickets);
});

route('GET', '/api/app/gameresults', (ctx) => lottery.dayResults(ctx.state, need(ctx, 'gameId'), needDate(ctx, 'date')));

module.exports = { routes };
