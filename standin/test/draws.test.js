'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { GameClock, CLOSE_BEFORE_MS } = require('../lib/draws');
const { KINDS } = require('../lib/games');
const { makeRng } = require('../lib/rng');

const GAME = { gameId: 'g', drawSeconds: 60, boosterOdds: {} };
const T0 = Date.UTC(2025, 0, 1, 12, 0, 20); // 40 s before a whole minute

function clockAt(now, game = GAME) {
  const decided = [];
  const clock = new GameClock(game, KINDS.digit, makeRng(1), now, (d) => decided.push(d));
  return { clock, decided };
}

test('time left follows the wall clock and a new draw of full length follows zero', () => {
  const { clock } = clockAt(T0);
  assert.equal(clock.secondsLeft(T0), 40);
  assert.equal(clock.secondsLeft(T0 + 15500), 24.5);
  const first = clock.current(T0)._id;
  assert.equal(clock.secondsLeft(T0 + 40000), 60, 'the next draw starts at the end of the previous one');
  assert.notEqual(clock.current(T0 + 40000)._id, first);
  assert.equal(clock.ended(T0 + 40000, 1)[0]._id, first, 'the ended draw is the newest of the history');
});

test('a 90-second game counts from 90 after its zero', () => {
  const { clock } = clockAt(T0, { ...GAME, drawSeconds: 90 });
  const left = clock.secondsLeft(T0);
  assert.ok(left > 0 && left <= 90);
  assert.equal(clock.secondsLeft(T0 + left * 1000), 90);
});

test('the result is decided when bets close, once per draw, fixed results first in order', () => {
  const { clock, decided } = clockAt(T0);
  clock.queueResult({ drawno: '7', booster: 2 });
  clock.queueResult({ drawno: '3' });
  const closeAt = T0 + 40000 - CLOSE_BEFORE_MS;
  assert.equal(clock.isOpen(closeAt - 1), true);
  assert.equal(clock.current(closeAt - 1).result, null);
  assert.equal(clock.isOpen(closeAt), false);
  assert.deepEqual([clock.current(closeAt).result.drawno, clock.current(closeAt).result.booster], ['7', 2]);
  assert.equal(clock.latestDecided(closeAt), clock.current(closeAt), 'win result of the closing draw is available');
  clock.advance(closeAt + 1000);
  assert.equal(decided.length, 1);
  clock.advance(T0 + 40000 + 60000 - CLOSE_BEFORE_MS);
  assert.equal(decided.length, 2);
  assert.equal(decided[1].result.drawno, '3');
});

test('boosters: the odds first, else the game\'s ordinary booster (1 unless it says otherwise), a fixed one wins', () => {
  const cases = [
    ['default', {}, null, (b) => b === 1],
    ['ordinary 0', { ordinaryBooster: 0 }, null, (b) => b === 0],
    ['odds', { boosterOdds: { 2: 0.5 } }, null, (b) => b === 1 || b === 2],
    ['ordinary 0, fixed 1', { ordinaryBooster: 0 }, 1, (b) => b === 1],
  ];
  for (const [name, extra, fixed, ok] of cases) {
    const { clock } = clockAt(T0, { ...GAME, ...extra });
    const seen = new Set();
    for (let i = 0; i < 40; i++) {
      if (fixed !== null) clock.queueResult({ drawno: '1', booster: fixed });
      const b = clock.drawResult().booster;
      seen.add(b);
      assert.ok(ok(b), `${name}: booster ${b}`);
    }
    if (name === 'odds') assert.deepEqual([...seen].sort(), [1, 2], 'both values occur');
  }
});

test('history starts filled and stays newest first', () => {
  const { clock } = clockAt(T0);
  const ended = clock.ended(T0, 10);
  assert.equal(ended.length, 10);
  for (const d of ended) assert.ok(KINDS.digit.isResult(d.result.drawno));
  for (let i = 1; i < ended.length; i++) assert.ok(ended[i - 1].endAt > ended[i].endAt);
  assert.equal(ended[0].endAt, clock.current(T0).openAt);
});

test('setting the seconds left', async (t) => {
  const cases = [
    { name: 'open draw ends sooner, same draw', before: 0, seconds: 20, sameDraw: true, decided: false },
    { name: 'open draw set inside the closed window is decided at once', before: 0, seconds: 3, sameDraw: true, decided: true },
    { name: 'decided draw given more time ends; a new open draw gets the time', before: 37000, seconds: 30, sameDraw: false, decided: false },
    { name: 'zero ends the draw now', before: 0, seconds: 0, sameDraw: false, decided: false },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const { clock, decided } = clockAt(T0);
      const now = T0 + c.before;
      const id = clock.current(now)._id;
      clock.setSecondsLeft(c.seconds, now);
      assert.equal(clock.current(now)._id === id, c.sameDraw);
      if (c.seconds > 0) assert.equal(clock.secondsLeft(now), c.seconds);
      assert.equal(clock.current(now).result !== null, c.decided);
      if (!c.sameDraw) assert.equal(clock.ended(now, 1)[0]._id, id);
      assert.ok(decided.every((d) => d.result), 'every decided draw has a result');
    });
  }
});

test('after a long idle time the clock catches up with a bounded history', () => {
  const { clock } = clockAt(T0);
  const later = T0 + 7 * 24 * 3600 * 1000;
  const left = clock.secondsLeft(later);
  assert.ok(left > 0 && left <= 60);
  const ended = clock.ended(later, 100);
  assert.ok(ended.length >= 10 && ended.length <= 50);
  assert.equal(ended[0].endAt, clock.current(later).openAt);
});
