'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { KINDS, CHART } = require('../lib/games');
const { makeRng } = require('../lib/rng');

test('what a line pays for a result', () => {
  const cases = [
    ['digit', '7', '7', 9],
    ['digit', '7', '07', 0],
    ['number12', '12', '12', 10],
    ['number12', '12', '1', 0],
    ['roulette', '00', '00', 36],
    ['roulette', '00', '0', 0],
    ['roulette', '0', '0', 36],
    ['card16', 'KH', 'KH', 15],
    ['card16', 'KH', 'KS', 0],
    ['card12', 'QD', 'QD', 11],
    ['triple', '5-0-7', '507', 900],
    ['triple', '5-0-7', '07', 90],
    ['triple', '5-0-7', '7', 9],
    ['triple', '5-0-7', '57', 0],
    ['triple', '0-0-7', '007', 900],
    ['triple', '0-0-7', '7', 9],
    ['chart', '128-5', '128', 200],
    ['chart', '128-5', '5', 9],
    ['chart', '128-5', '8', 0],
    ['chart', '000-0', '000', 200],
  ];
  for (const [kind, result, drawno, odds] of cases) {
    assert.equal(KINDS[kind].payout(result, drawno), odds, `${kind} ${result} on ${drawno}`);
  }
});

test('bet positions of each kind', () => {
  const cases = [
    ['digit', ['0', '9'], ['10', '-1', ' 7', '']],
    ['number12', ['1', '12'], ['0', '13', '01']],
    ['roulette', ['0', '00', '36'], ['37', '000']],
    ['card16', ['AS', 'KC'], ['1S', 'ks']],
    ['card12', ['JS', 'KC'], ['AS']],
    ['triple', ['7', '07', '507', '000'], ['1234', 'a']],
    ['chart', ['128', '000', '100', '7'], ['102', '12', '1234']],
  ];
  for (const [kind, good, bad] of cases) {
    for (const p of good) assert.equal(KINDS[kind].isPosition(p), true, `${kind} accepts ${p}`);
    for (const p of bad) assert.equal(KINDS[kind].isPosition(p), false, `${kind} refuses ${p}`);
  }
});

test('random results are results of their kind', () => {
  const rng = makeRng(9);
  for (const [name, kind] of Object.entries(KINDS)) {
    for (let i = 0; i < 300; i++) {
      const r = kind.random(rng);
      assert.ok(kind.isResult(r), `${name} drew ${r}`);
    }
    assert.ok(kind.isResult(kind.example), `${name} example`);
  }
});

test('the chart holds the 220 numbers whose digits never fall, 0 ranking above 9', () => {
  assert.equal(CHART.length, 220);
  assert.equal(new Set(CHART).size, 220);
  for (const n of ['128', '120', '100', '000', '789', '890', '677', '990']) assert.ok(CHART.includes(n), n);
  for (const n of ['102', '210', '010', '980']) assert.ok(!CHART.includes(n), n);
});

test('roulette colours', () => {
  const cases = [['0', 'green'], ['00', 'green'], ['1', 'red'], ['2', 'black'], ['36', 'red'], ['35', 'black']];
  for (const [n, colour] of cases) assert.equal(KINDS.roulette.color(n), colour, n);
});
