'use strict';
// The draw clock of one game. Draws follow each other without gaps, each drawSeconds long and
// aligned to the wall clock when the clock starts. A draw takes bets until CLOSE_BEFORE_MS before
// its end; at that moment its result is decided (a queued fixed result first, else a random one)
// and onDecide(draw) settles its tickets, so that the result and the wins are known by the time
// the terminal asks for them, a few seconds before zero.

const CLOSE_BEFORE_MS = 5000;
const HISTORY_KEEP = 50;
const PREFILLED = 10;

class GameClock {
  /**
   * @param game seed entry (gameId, drawSeconds, boosterOdds, ordinaryBooster)
   * @param kind game kind from games.js
   * @param rng seeded generator for this game's results
   * @param now wall-clock ms at start
   * @param onDecide called once per draw when its result is decided
   */
  constructor(game, kind, rng, now, onDecide) {
    this.game = game;
    this.kind = kind;
    this.rng = rng;
    this.lengthMs = game.drawSeconds * 1000;
    this.closeMs = Math.min(CLOSE_BEFORE_MS, this.lengthMs / 2);
    this.onDecide = onDecide;
    this.fixed = [];
    this.history = []; // ended draws, newest first
    const end = Math.ceil((now + 1) / this.lengthMs) * this.lengthMs;
    const no = Math.round(end / this.lengthMs);
    for (let k = PREFILLED; k >= 1; k--) {
      const past = this.makeDraw(no - k, end - (k + 1) * this.lengthMs);
      past.result = this.drawResult();
      this.history.unshift(past);
    }
    this.cur = this.makeDraw(no, end - this.lengthMs);
  }

  makeDraw(no, openAt) {
    const endAt = openAt + this.lengthMs;
    return { _id: `${this.game.gameId}-${no}`, no, openAt, endAt, closeAt: endAt - this.closeMs, result: null };
  }

  drawResult() {
    const fixed = this.fixed.shift();
    const booster = fixed && fixed.booster !== undefined ? fixed.booster : this.randomBooster();
    const drawno = fixed ? fixed.drawno : this.kind.random(this.rng);
    return { drawno, booster, randomvalue: this.rng.int(100), color: this.kind.color(drawno) };
  }

  /** A booster value as `boosterOdds` says; otherwise the game's `ordinaryBooster` (default 1). */
  randomBooster() {
    const r = this.rng.next();
    let acc = 0;
    for (const [value, chance] of Object.entries(this.game.boosterOdds || {})) {
      acc += chance;
      if (r < acc) return Number(value);
    }
    return this.game.ordinaryBooster === undefined ? 1 : this.game.ordinaryBooster;
  }

  decide(draw) {
    draw.result = this.drawResult();
    this.onDecide(draw);
  }

  /** Brings the clock up to `now`: decides closed draws and starts the following ones. */
  advance(now) {
    for (;;) {
      const d = this.cur;
      if (!d.result && now >= d.closeAt) this.decide(d);
      if (now < d.endAt) return;
      this.history.unshift(d);
      this.history.length = Math.min(this.history.length, HISTORY_KEEP);
      this.cur = this.makeDraw(d.no + 1, d.endAt);
      // After a long idle time skip the draws nobody could have bet on, keeping enough history.
      const behind = Math.floor((now - this.cur.openAt) / this.lengthMs) - PREFILLED;
      if (behind > 0) this.cur = this.makeDraw(this.cur.no + behind, this.cur.openAt + behind * this.lengthMs);
    }
  }

  /** The draw that ends next. */
  current(now) {
    this.advance(now);
    return this.cur;
  }

  secondsLeft(now) {
    return (this.current(now).endAt - now) / 1000;
  }

  /** True while the current draw still takes bets. */
  isOpen(now) {
    return now < this.current(now).closeAt;
  }

  /** The newest draw whose result is decided: the current one once it closed, else the last ended. */
  latestDecided(now) {
    const d = this.current(now);
    return d.result ? d : this.history[0];
  }

  /** Ended draws, newest first. */
  ended(now, limit) {
    this.advance(now);
    return this.history.slice(0, limit);
  }

  /** The `count` draws after the current one, soonest first (the draws an advance sale may name). */
  upcoming(now, count) {
    const d = this.current(now);
    const list = [];
    for (let k = 1; k <= count; k++) list.push(this.makeDraw(d.no + k, d.endAt + (k - 1) * this.lengthMs));
    return list;
  }

  /** Fixes the result of the next draw still undecided; several calls queue in order. */
  queueResult(result) {
    this.fixed.push(result);
  }

  /**
   * Lets the current draw end `seconds` from now. A draw already decided cannot reopen for bets:
   * asking for more time than its closed window ends it now and gives the time to a new draw.
   */
  setSecondsLeft(seconds, now) {
    this.advance(now);
    const ms = seconds * 1000;
    if (this.cur.result && ms > this.closeMs) {
      const d = this.cur;
      d.endAt = now;
      this.history.unshift(d);
      this.cur = this.makeDraw(d.no + 1, now);
    }
    this.cur.endAt = now + ms;
    this.cur.closeAt = this.cur.endAt - this.closeMs;
    this.advance(now);
  }
}

module.exports = { GameClock, CLOSE_BEFORE_MS };
