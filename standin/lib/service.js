'use strict';
// The HTTP side of the stand-in: reads each request, records it, applies an injected fault when
// one is armed for its path, and dispatches it to the REST routes or to the control API.

const { State } = require('./state');
const { routes } = require('./routes');
const { controlRoutes } = require('./control');
const { Realtime } = require('./realtime');
const { webGamePage } = require('./webgame');
const { BadInput, Unknown, Refusal, Reply } = require('./errors');

const MAX_BODY = 1 << 20;
const MAX_LOG = 5000;
const FAULT_BODIES = { malformed: '{"success":true,"message":"cut', 'non-object': '["not","an","object"]', empty: '' };

function send(res, status, text, type = 'application/json; charset=utf-8') {
  if (res.headersSent || res.destroyed) return;
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

class Service {
  /**
   * @param seedData parsed seed file
   * @param rngSeed integer fixing results and ticket ids
   * @param log one-line logger (gets one line per request)
   * @param now wall-clock function
   */
  constructor({ seedData, rngSeed, log = () => {}, now = Date.now }) {
    this.seedData = seedData;
    this.rngSeed = rngSeed;
    this.log = log;
    this.now = now;
    this.state = new State(seedData, rngSeed, now);
    this.faults = [];
    this.requests = [];
    this.seq = 0;
    this.timers = new Set();
    this.closed = false;
    this.presence = null;
    this.realtime = new Realtime();
  }

  /** Back to the seed: accounts, balances, tickets, clocks, faults and the request log. */
  reset() {
    this.state = new State(this.seedData, this.rngSeed, this.now);
    this.faults = [];
    this.requests = [];
    this.realtime.reset();
  }

  /** Arms a fault for the next `times` requests of a path. */
  addFault(f) {
    this.faults.push({ ...f, remaining: f.times });
  }

  takeFault(path) {
    const f = this.faults.find((x) => x.path === path && x.remaining > 0);
    if (!f) return null;
    f.remaining -= 1;
    if (f.remaining === 0) this.faults.splice(this.faults.indexOf(f), 1);
    return f;
  }

  sleep(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.timers.delete(timer);
        resolve();
      }, ms);
      this.timers.add(timer);
    });
  }

  /** Stops pending fault delays (their requests are dropped). */
  close() {
    this.closed = true;
    this.realtime.close();
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }

  /** The node:http request listener. */
  handle(req, res) {
    const started = Date.now();
    const chunks = [];
    let size = 0;
    let tooLarge = false;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) tooLarge = true;
      else chunks.push(c);
    });
    req.on('error', () => req.socket.destroy());
    req.on('end', () => {
      const body = Buffer.concat(chunks).toString('utf8');
      const done = (status, note = '') => this.log(`${req.method} ${req.url} -> ${status}${note} (${Date.now() - started} ms)`);
      if (tooLarge) {
        send(res, 413, JSON.stringify({ success: false, message: 'Request body too large' }));
        return done(413);
      }
      this.process(req, res, body)
        .then(([status, note]) => done(status, note))
        .catch((err) => {
          this.log(`internal error on ${req.method} ${req.url}: ${err && err.stack}`);
          send(res, 500, JSON.stringify({ success: false, message: 'Internal server error' }));
          done(500);
        });
    });
  }

  async process(req, res, body) {
    const q = req.url.indexOf('?');
    const path = q < 0 ? req.url : req.url.slice(0, q);
    const query = q < 0 ? '' : req.url.slice(q + 1);
    if (path.startsWith('/__control/')) return this.control(req, res, path, query, body);
    if (path.startsWith('/rtdb/')) return [this.realtime.handle(req, res, path)];
    if (req.method === 'GET' && path === '/mobile.html') {
      send(res, 200, webGamePage(new URLSearchParams(query)), 'text/html; charset=utf-8');
      return [200];
    }

    this.requests.push({ seq: ++this.seq, time: new Date().toISOString(), method: req.method, path, query, headers: req.headers, body });
    if (this.requests.length > MAX_LOG) this.requests.shift();

    const fault = this.takeFault(path);
    if (fault && fault.after) return this.faultAfterHandling(req, res, path, query, body, fault);
    if (fault) {
      if (fault.delayMs) await this.sleep(fault.delayMs);
      if (this.closed || fault.drop) {
        req.socket.destroy();
        return [0, ' [fault: dropped]'];
      }
      if (fault.status || fault.body !== undefined || fault.rawBody !== undefined) {
        const status = fault.status || 200;
        const text = fault.rawBody !== undefined ? fault.rawBody
          : fault.body !== undefined ? FAULT_BODIES[fault.body]
          : JSON.stringify({ success: false, message: 'Injected fault' });
        send(res, status, text);
        return [status, ' [fault]'];
      }
    }
    return this.api(req, res, path, query, body);
  }

  /**
   * Handles the request for real (a bet is recorded), then loses the answer: "drop" closes the
   * connection without a reply, "truncate" sends the headers and half the body, then closes,
   * "status" answers with the fault's `status` (default 500) in place of the real reply.
   */
  async faultAfterHandling(req, res, path, query, body, fault) {
    const captured = { status: 0, text: '' };
    const sink = { headersSent: false, destroyed: false, writeHead: (st) => { captured.status = st; }, end: (t) => { captured.text = t; } };
    this.api(req, sink, path, query, body);
    if (fault.delayMs) await this.sleep(fault.delayMs);
    if (this.closed || fault.after === 'drop') {
      req.socket.destroy();
      return [0, ' [fault: handled, then dropped]'];
    }
    if (fault.after === 'status') {
      const status = fault.status || 500;
      send(res, status, fault.rawBody !== undefined ? fault.rawBody : JSON.stringify({ success: false, message: 'Internal server error' }));
      return [status, ' [fault: handled, then answered with an error]'];
    }
    const whole = Buffer.from(captured.text, 'utf8');
    res.writeHead(captured.status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': whole.length });
    res.write(whole.subarray(0, Math.floor(whole.length / 2)), () => req.socket.destroy());
    return [captured.status, ' [fault: handled, then cut short]'];
  }

  api(req, res, path, query, body) {
    const r = routes[`${req.method} ${path}`];
    if (!r) {
      const known = Object.keys(routes).some((k) => k.endsWith(` ${path}`));
      const status = known ? 405 : 404;
      send(res, status, JSON.stringify({ success: false, message: known ? 'Method not allowed' : 'Not found' }));
      return [status];
    }
    const ctx = { state: this.state, query: new URLSearchParams(query), body, headers: req.headers };
    let status = 200;
    let reply;
    try {
      reply = r.handler(ctx);
      if (reply instanceof Reply) [status, reply] = [reply.status, reply.body];
    } catch (err) {
      if (err instanceof BadInput) status = 400;
      else if (err instanceof Unknown) status = r.unknownAsRefusal ? 200 : 404;
      else if (err instanceof Refusal) status = 200;
      else throw err;
      reply = { [r.flag]: false, message: err.message };
    }
    send(res, status, JSON.stringify(reply));
    return [status];
  }

  control(req, res, path, query, body) {
    const r = controlRoutes[`${req.method} ${path}`];
    let status = 200;
    let reply;
    if (!r) {
      status = 404;
      reply = { ok: false, error: `No control route ${req.method} ${path}` };
    } else {
      try {
        let input = {};
        if (body.trim() !== '') {
          input = JSON.parse(body);
          if (input === null || typeof input !== 'object' || Array.isArray(input)) throw new BadInput('Control body must be a JSON object');
        }
        reply = { ok: true, ...r(this, input, new URLSearchParams(query)) };
      } catch (err) {
        if (!(err instanceof BadInput || err instanceof Unknown || err instanceof SyntaxError)) throw err;
        status = err instanceof Unknown ? 404 : 400;
        reply = { ok: false, error: err.message };
      }
    }
    send(res, status, JSON.stringify(reply));
    return Promise.resolve([status]);
  }
}

module.exports = { Service };
