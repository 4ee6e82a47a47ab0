'use strict';
// Everything the stand-in remembers, in memory: accounts and their device binding, balances, the
// draw clocks, tickets, claims and temporary wins. Money is kept in points rounded to cents.

const crypto = require('node:crypto');
const { kindOf } = require('./games');
const { GameClock } = require('./draws');
const { makeRng, hashText } = require('./rng');
const { dateText } = require('./timefmt');
const { BadInput, Unknown, Refusal } = require('./errors');

const round2 = (x) => Math.round(x * 100) / 100;
/** How many coming draws an advance sale may name. */
const ADVANCE_DRAWS = 10;

const STATUS = {
  pending: [0, 'Pending'],
  lost: [1, 'Lost'],
  won: [2, 'Won'],
  cancelled: [3, 'Cancelled'],
  claimed: [4, 'Claimed'],
};

const WIRE_GAME_KEYS = ['_id', 'gameIndex', 'gameName', 'nodigit', 'gameId'];

function hashPassword(password, salt) {
  return crypto.scryptSync(password, salt, 32, { N: 1024 });
}

/** Checks a seed object and throws an Error naming the first bad entry. */
function validateSeed(seed) {
  if (!seed || !Array.isArray(seed.accounts) || !Array.isArray(seed.games)) {
    throw new Error('seed data needs "accounts" and "games" lists');
  }
  for (const a of seed.accounts) {
    for (const k of ['username', 'password', '_id', 'adminId']) {
      if (typeof a[k] !== 'string' || a[k] === '') throw new Error(`account ${JSON.stringify(a.username)}: "${k}" must be a text`);
    }
    if (typeof a.balance !== 'number') throw new Error(`account ${a.username}: "balance" must be a number`);
  }
  if (seed.webGames !== undefined && !Array.isArray(seed.webGames)) throw new Error('"webGames" must be a list');
  for (const g of seed.webGames || []) {
    for (const k of WIRE_GAME_KEYS) if (g[k] === undefined) throw new Error(`web game ${JSON.stringify(g.gameName)}: "${k}" missing`);
  }
  for (const g of seed.games) {
    for (const k of WIRE_GAME_KEYS) if (g[k] === undefined) throw new Error(`game ${JSON.stringify(g.gameName)}: "${k}" missing`);
    if (!(g.drawSeconds > 0)) throw new Error(`game ${g.gameId}: "drawSeconds" must be positive`);
    if (!['seconds', 'mm:ss'].includes(g.timerFormat)) throw new Error(`game ${g.gameId}: "timerFormat" must be "seconds" or "mm:ss"`);
    if (g.ordinaryBooster !== undefined && !(Number.isInteger(g.ordinaryBooster) && g.ordinaryBooster >= 0)) {
      throw new Error(`game ${g.gameId}: "ordinaryBooster" must be a whole number from 0`);
    }
    kindOf(g);
  }
}

class State {
  /**
   * @param seed parsed seed data (accounts, games)
   * @param rngSeed integer that fixes results and ticket ids
   * @param now function returning wall-clock ms (tests may pass their own)
   */
  constructor(seed, rngSeed, now = Date.now) {
    validateSeed(seed);
    this.now = now;
    this.accounts = new Map();
    for (const a of seed.accounts) {
      const salt = crypto.randomBytes(16);
      this.accounts.set(a._id, {
        _id: a._id,
        username: a.username,
        adminId: a.adminId,
        name: a.name || a.username,
        balance: round2(a.balance),
        commissionPercent: a.commissionPercent || 0,
        approvedGameIds: a.approvedGameIds || null,
        salt,
        passwordHash: hashPassword(a.password, salt),
        deviceId: a.deviceId || '',
        userDevice: '',
      });
    }
    this.games = seed.games.map((g) => ({ ...g }));
    // Games played on the operator's web host (the lottery site, the web game): approved like the
    // others, never drawn here.
    this.webGames = (seed.webGames || []).map((g) => ({ ...g }));
    this.gamesById = new Map(this.games.map((g) => [g.gameId, g]));
    this.tickets = new Map();
    this.ticketsByDraw = new Map();
    // "user|game" -> the user's last decided draw that held a ticket of theirs:
    // { draw, amount (its wins not paid yet), play (its stakes), ticketIds (its unpaid won tickets) }
    this.lastDraws = new Map();
    this.idRng = makeRng(rngSeed ^ 0x5eed);
    const t = now();
    this.clocks = new Map(
      this.games.map((g) => [
        g.gameId,
        new GameClock(g, kindOf(g), makeRng(rngSeed ^ hashText(g.gameId)), t, (d) => this.settle(g, d)),
      ]),
    );
  }

  // ----- lookups -----

  account(id) {
    const a = this.accounts.get(id);
    if (!a) throw new Unknown('User not found');
    return a;
  }

  accountByName(username) {
    for (const a of this.accounts.values()) if (a.username === username) return a;
    return null;
  }

  game(gameId) {
    const g = this.gamesById.get(gameId);
    if (!g) throw new Unknown('Game not found');
    return g;
  }

  clock(gameId) {
    this.game(gameId);
    return this.clocks.get(gameId);
  }

  /** The game list record as the login reply writes it. */
  wireGame(g) {
    return Object.fromEntries(WIRE_GAME_KEYS.map((k) => [k, g[k]]));
  }

  approvedGames(account) {
    const ids = account.approvedGameIds;
    return [...this.games, ...this.webGames].filter((g) => !ids || ids.includes(g.gameId)).map((g) => this.wireGame(g));
  }

  // ----- sign-in -----

  /** Returns the account when the credentials match; binds it to the device. */
  login(username, password, deviceId, userDevice) {
    const a = this.accountByName(username);
    const probe = hashPassword(password, a ? a.salt : Buffer.alloc(16));
    if (!a || !crypto.timingSafeEqual(probe, a.passwordHash)) return null;
    a.deviceId = deviceId;
    a.userDevice = userDevice;
    return a;
  }

  logout(id) {
    const a = this.account(id);
    a.deviceId = '';
  }

  changePassword(id, oldPassword, newPassword) {
    const a = this.account(id);
    if (!crypto.timingSafeEqual(hashPassword(oldPassword, a.salt), a.passwordHash)) throw new Refusal('Old password is incorrect');
    if (newPassword === '') throw new Refusal('New password must not be empty');
    a.salt = crypto.randomBytes(16);
    a.passwordHash = hashPassword(newPassword, a.salt);
  }

  // ----- bets and settlement -----

  newTicketId() {
    for (;;) {
      const id = String(this.idRng.int(1e10)).padStart(10, '0');
      if (!this.tickets.has(id)) return id;
    }
  }

  /**
   * An advance sale: the same lines filed as one ticket on each named coming draw, the stake taken
   * once per draw. Every id must name one of the next `ADVANCE_DRAWS` draws. Returns the tickets.
   */
  createAdvanceBet(userId, gameId, drawIds, lines) {
    const a = this.account(userId);
    const g = this.game(gameId);
    const kind = kindOf(g);
    for (const l of lines) if (!kind.isPosition(l.drawno)) throw new BadInput(`Unknown bet position "${l.drawno}" for game ${gameId}`);
    if (drawIds.length === 0) throw new BadInput('Field "advanceDraws" must be a non-empty list');
    const now = this.now();
    const coming = new Map(this.clock(gameId).upcoming(now, ADVANCE_DRAWS).map((d) => [d._id, d]));
    for (const id of drawIds) if (!coming.has(id)) throw new Refusal(`Draw ${id} does not take advance bets`);
    if (new Set(drawIds).size !== drawIds.length) throw new BadInput('A draw is named twice in "advanceDraws"');
    const stake = round2(lines.reduce((s, l) => s + l.drawtotal, 0));
    if (stake * drawIds.length > a.balance) throw new Refusal('Insufficient balance');
    return drawIds.map((id) => {
      a.balance = round2(a.balance - stake);
      return this.fileTicket(userId, gameId, coming.get(id), lines, stake, now);
    });
  }

  /** A new ticket record of the user on `draw` (pending, no win, unless `outcome` says otherwise), filed by id. */
  newTicket(userId, gameId, draw, lines, stake, now, outcome = { status: 'pending', win: 0, result: null }) {
    const t = { ticketid: this.newTicketId(), userId, gameId, drawId: draw._id, draw, lines, stake, createdAt: now, ...outcome };
    this.tickets.set(t.ticketid, t);
    return t;
  }

  fileTicket(userId, gameId, draw, lines, stake, now) {
    const t = this.newTicket(userId, gameId, draw, lines, stake, now);
    if (!this.ticketsByDraw.has(draw._id)) this.ticketsByDraw.set(draw._id, []);
    this.ticketsByDraw.get(draw._id).push(t.ticketid);
    return t;
  }

  /** The user's tickets of a game, newest first. */
  ticketsOf(userId, gameId, limit) {
    this.account(userId);
    this.clock(gameId).advance(this.now());
    return [...this.tickets.values()]
      .filter((t) => t.userId === userId && t.gameId === gameId)
      .sort((x, y) => y.createdAt - x.createdAt)
      .slice(0, limit);
  }

  /** Takes the stake from the balance and files a ticket on the game's current draw. */
  createBet(userId, gameId, lines) {
    const a = this.account(userId);
    const g = this.game(gameId);
    const clock = this.clocks.get(gameId);
    const now = this.now();
    const kind = kindOf(g);
    for (const l of lines) if (!kind.isPosition(l.drawno)) throw new BadInput(`Unknown bet position "${l.drawno}" for game ${gameId}`);
    const stake = round2(lines.reduce((s, l) => s + l.drawtotal, 0));
    if (!clock.isOpen(now)) throw new Refusal('Bets are closed for this draw');
    if (stake > a.balance) throw new Refusal('Insufficient balance');
    a.balance = round2(a.balance - stake);
    // The draw is shared with the clock, so the draw time follows a moved end.
    return this.fileTicket(userId, gameId, clock.current(now), lines, stake, now);
  }

  /**
   * Files a won ticket of the user on the game's newest decided draw, as if sold on an earlier
   * visit (its stake is not taken now): claimable by id or by claim-all, and part of the user's
   * temporary win. Returns the ticket.
   */
  fileWin(userId, gameId, win, stake) {
    this.account(userId);
    const clock = this.clock(gameId);
    const now = this.now();
    const draw = clock.latestDecided(now);
    const lines = [{ drawno: draw.result.drawno, drawtotal: stake, label: '' }];
    const t = this.newTicket(userId, gameId, draw, lines, stake, now, { status: 'won', win: round2(win), result: draw.result });
    const key = `${userId}|${gameId}`;
    const last = this.lastDraws.get(key);
    const entry = last && last.draw === draw ? last : this.startLastDraw(key, draw);
    entry.amount = round2(entry.amount + t.win);
    entry.play = round2(entry.play + stake);
    entry.ticketIds.add(t.ticketid);
    return t;
  }

  /** A fresh record of the user's draw `draw`, replacing the one of an earlier draw. */
  startLastDraw(key, draw) {
    const entry = { draw, amount: 0, play: 0, ticketIds: new Set() };
    this.lastDraws.set(key, entry);
    return entry;
  }

  /** Called by a game clock when a draw's result is decided: computes wins, holds them per user. */
  settle(game, draw) {
    const kind = kindOf(game);
    const perUser = new Map();
    for (const id of this.ticketsByDraw.get(draw._id) || []) {
      const t = this.tickets.get(id);
      if (t.status === 'cancelled') continue;
      t.result = draw.result;
      const base = t.lines.reduce((s, l) => s + l.drawtotal * kind.payout(draw.result.drawno, l.drawno), 0);
      t.win = round2(base * Math.max(1, draw.result.booster));
      t.status = t.win > 0 ? 'won' : 'lost';
      const u = perUser.get(t.userId) || { play: 0, wins: [] };
      u.play += t.stake;
      if (t.win > 0) u.wins.push(t);
      perUser.set(t.userId, u);
    }
    // Each player's temporary win becomes this draw's own result; an earlier draw's won tickets
    // stay claimable by id and by claim all.
    for (const [userId, u] of perUser) {
      const entry = this.startLastDraw(`${userId}|${game.gameId}`, draw);
      entry.play = round2(u.play);
      for (const t of u.wins) {
        entry.amount = round2(entry.amount + t.win);
        entry.ticketIds.add(t.ticketid);
      }
    }
    this.ticketsByDraw.delete(draw._id);
  }

  /** A ticket of the user, or a refusal when there is none (another user's counts as none). */
  ownTicket(ticketId, userId) {
    this.account(userId);
    const t = this.tickets.get(ticketId);
    if (!t || t.userId !== userId) throw new Refusal('Ticket not found');
    this.clocks.get(t.gameId).advance(this.now());
    return t;
  }

  payTicket(t) {
    const a = this.account(t.userId);
    a.balance = round2(a.balance + t.win);
    t.status = 'claimed';
    const last = this.lastDraws.get(`${t.userId}|${t.gameId}`);
    if (last && last.ticketIds.delete(t.ticketid)) last.amount = round2(last.amount - t.win);
  }

  /** Pays a won ticket once; returns the amount paid. */
  claim(ticketId, userId) {
    const t = this.ownTicket(ticketId, userId);
    const refusals = {
      pending: 'Result not declared yet',
      lost: 'No win on this ticket',
      cancelled: 'Ticket was cancelled',
      claimed: 'Ticket already claimed',
    };
    if (refusals[t.status]) throw new Refusal(refusals[t.status]);
    this.payTicket(t);
    return t.win;
  }

  /** Pays every won, unclaimed ticket of the user in the game. */
  claimAll(userId, gameId) {
    this.account(userId);
    this.clock(gameId).advance(this.now());
    const paid = [...this.tickets.values()].filter((t) => t.userId === userId && t.gameId === gameId && t.status === 'won');
    if (paid.length === 0) throw new Refusal('No winning tickets to claim');
    paid.forEach((t) => this.payTicket(t));
    return paid;
  }

  /** Cancels a ticket whose draw still takes bets and returns the stake. */
  cancel(ticketId, userId) {
    const t = this.ownTicket(ticketId, userId);
    if (t.status === 'cancelled') throw new Refusal('Ticket already cancelled');
    const clock = this.clocks.get(t.gameId);
    const current = clock.current(this.now());
    const coming = t.draw.no > current.no;
    if (t.status !== 'pending' || (!coming && (current._id !== t.drawId || !clock.isOpen(this.now())))) {
      throw new Refusal('Draw already closed; ticket cannot be cancelled');
    }
    t.status = 'cancelled';
    const a = this.account(userId);
    a.balance = round2(a.balance + t.stake);
  }

  // ----- temporary wins -----

  /**
   * The user's temporary win of the game: the win and stakes of the game's last decided draw (0
   * when the user had no ticket in it). A points-mode counter (signed in from the mobile build,
   * "Apk") keeps a win it has not taken until Take, over the draws that follow; a printer-mode
   * counter claims its tickets instead, so there a later draw shows its own result.
   * Returns { winamount, playamount, draw (of that win, or null), ticketIds }.
   */
  tempWin(userId, gameId) {
    const a = this.account(userId);
    const latest = this.clock(gameId).latestDecided(this.now());
    const last = this.lastDraws.get(`${userId}|${gameId}`);
    const shown = last && (last.draw === latest || (a.userDevice === 'Apk' && last.amount > 0));
    if (!shown) return { winamount: 0, playamount: 0, draw: null, ticketIds: [] };
    return { winamount: last.amount, playamount: last.play, draw: last.draw, ticketIds: [...last.ticketIds] };
  }

  /** Pays the temporary win; returns the amount. */
  claimTempWin(userId, gameId) {
    const w = this.tempWin(userId, gameId);
    if (!(w.winamount > 0)) throw new Refusal('No win to take');
    for (const id of w.ticketIds) this.payTicket(this.tickets.get(id));
    return w.winamount;
  }

  /** Stakes of the user on the current draw while it takes bets, summed per position. */
  currentBets(userId, gameId) {
    this.account(userId);
    const clock = this.clock(gameId);
    const now = this.now();
    if (!clock.isOpen(now)) return [];
    const draw = clock.current(now);
    const sums = new Map();
    for (const id of this.ticketsByDraw.get(draw._id) || []) {
      const t = this.tickets.get(id);
      if (t.userId !== userId || t.status === 'cancelled') continue;
      for (const l of t.lines) sums.set(l.drawno, (sums.get(l.drawno) || 0) + l.drawtotal);
    }
    return [...sums].map(([drawno, total]) => ({ drawno, sumDrawQty: Math.round(total) }));
  }

  // ----- reports -----

  /** The user's tickets (optionally of one game) sold between two "yyyy-MM-dd" dates, newest first. */
  ticketsBetween(userId, gameId, from, to) {
    this.account(userId);
    if (gameId !== null) this.clock(gameId).advance(this.now());
    else this.clocks.forEach((c) => c.advance(this.now()));
    return [...this.tickets.values()]
      .filter((t) => t.userId === userId && (gameId === null || t.gameId === gameId))
      .filter((t) => {
        const d = dateText(t.createdAt);
        return d >= from && d <= to;
      })
      .sort((x, y) => y.createdAt - x.createdAt);
  }

  /** Sums of stakes, wins and claims over tickets that were not cancelled. */
  sums(tickets) {
    const live = tickets.filter((t) => t.status !== 'cancelled');
    const sum = (f) => round2(live.reduce((s, t) => s + f(t), 0));
    return {
      play: sum((t) => t.stake),
      win: sum((t) => t.win),
      claimed: sum((t) => (t.status === 'claimed' ? t.win : 0)),
      count: live.length,
    };
  }

  static statusOf(t) {
    return STATUS[t.status];
  }
}

module.exports = { State, round2, validateSeed, ADVANCE_DRAWS };
