'use strict';
// Game kinds: which bet positions exist, how a result is drawn and written, and what a line pays.
// A kind's payout(result, drawno) is the multiple of the line's stake that the line wins (0: lost).

const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => String(from + i));

const DIGITS = range(0, 9);
const TWELVE = range(1, 12);
const ROULETTE = [...range(0, 36), '00'];
const RED = new Set(['1', '3', '5', '7', '9', '12', '14', '16', '18', '19', '21', '23', '25', '27', '30', '32', '34', '36']);
const cards = (ranks) => ranks.flatMap((r) => ['S', 'H', 'D', 'C'].map((s) => r + s));
const CARDS16 = cards(['A', 'J', 'Q', 'K']);
const CARDS12 = cards(['J', 'Q', 'K']);

// The 220 chart numbers: digits never decrease from left to right when 0 ranks above 9.
const CHART = (() => {
  const rank = (d) => (d === 0 ? 10 : d);
  const list = [];
  for (let n = 0; n < 1000; n++) {
    const [a, b, c] = String(n).padStart(3, '0').split('').map(Number);
    if (rank(a) <= rank(b) && rank(b) <= rank(c)) list.push(String(n).padStart(3, '0'));
  }
  return list;
})();
const CHART_SET = new Set(CHART);

/** A kind whose result is one of its positions and pays a fixed multiple. */
function singlePick(positions, odds, color = () => '') {
  const set = new Set(positions);
  return {
    isPosition: (p) => set.has(p),
    isResult: (r) => set.has(r),
    random: (rng) => rng.pick(positions),
    payout: (result, drawno) => (drawno === result ? odds : 0),
    color,
    example: positions[positions.length - 1],
  };
}

const KINDS = {
  digit: singlePick(DIGITS, 9),
  number12: singlePick(TWELVE, 10),
  roulette: singlePick(ROULETTE, 36, (r) => (r === '0' || r === '00' ? 'green' : RED.has(r) ? 'red' : 'black')),
  card16: singlePick(CARDS16, 15),
  card12: singlePick(CARDS12, 11),
  // Result "X-Y-Z"; a line of three digits bets on XYZ, of two on YZ, of one on Z.
  triple: {
    isPosition: (p) => /^[0-9]{1,3}$/.test(p),
    isResult: (r) => /^[0-9]-[0-9]-[0-9]$/.test(r),
    random: (rng) => [rng.int(10), rng.int(10), rng.int(10)].join('-'),
    payout: (result, drawno) => {
      const digits = result.replace(/-/g, '');
      const odds = { 1: 9, 2: 90, 3: 900 }[drawno.length] || 0;
      return digits.endsWith(drawno) ? odds : 0;
    },
    color: () => '',
    example: '5-0-7',
  },
  // Result "XYZ-S": XYZ a chart number, S a separately drawn digit; lines bet on either.
  chart: {
    isPosition: (p) => CHART_SET.has(p) || /^[0-9]$/.test(p),
    isResult: (r) => /^[0-9]{3}-[0-9]$/.test(r) && CHART_SET.has(r.slice(0, 3)),
    random: (rng) => `${rng.pick(CHART)}-${rng.int(10)}`,
    payout: (result, drawno) => {
      const [number, single] = result.split('-');
      if (drawno.length === 3) return drawno === number ? 200 : 0;
      return drawno === single ? 9 : 0;
    },
    color: () => '',
    example: '128-1',
  },
};

/** The kind of a game entry; throws for an unknown kind so a bad data file fails at start. */
function kindOf(game) {
  const kind = KINDS[game.kind];
  if (!kind) throw new Error(`game ${game.gameId}: unknown kind "${game.kind}"`);
  return kind;
}

module.exports = { KINDS, kindOf, CHART };
