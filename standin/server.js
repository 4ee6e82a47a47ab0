'use strict';
// Stand-in game server: the REST contract under /api/app/, the presence channel at /socket.io and
// the control API under /__control/, all on one port of 127.0.0.1.
//   node standin/server.js --port PORT [--seed N] [--data FILE] [--quiet]

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { Service } = require('./lib/service');
const { attachPresence } = require('./lib/presence');

const HOST = '127.0.0.1';
const DEFAULT_DATA = path.join(__dirname, 'seed.json');

/**
 * Starts a stand-in server and resolves once it listens.
 * @param opts.port port (0: any free one), opts.seed integer, opts.data seed file path,
 *             opts.log one-line logger, opts.now wall-clock function
 * @returns { port, service, close() } where close() resolves when every handle is released
 */
function startServer({ port = 0, seed = Date.now() % 2147483647, data = DEFAULT_DATA, log = () => {}, now } = {}) {
  const seedData = JSON.parse(fs.readFileSync(data, 'utf8'));
  const service = new Service({ seedData, rngSeed: seed, log, now });
  const server = http.createServer((req, res) => service.handle(req, res));
  server.on('clientError', (err, socket) => socket.destroy());
  const presence = attachPresence(server, service, log);
  service.presence = presence;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, HOST, () => {
      const close = () =>
        new Promise((done) => {
          service.close();
          presence.io.close();
          server.closeAllConnections();
          server.close(() => done());
        });
      resolve({ port: server.address().port, service, close });
    });
  });
}

function parseArgs(argv) {
  const opts = {};
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--port') opts.port = Number(value());
    else if (a === '--seed') opts.seed = Number(value());
    else if (a === '--data') opts.data = path.resolve(value());
    else if (a === '--quiet') opts.quiet = true;
    else throw new Error(`unknown argument ${a}`);
  }
  if (!Number.isInteger(opts.port) || opts.port < 0 || opts.port > 65535) throw new Error('--port PORT is required (0 to 65535)');
  if (opts.seed !== undefined && !Number.isInteger(opts.seed)) throw new Error('--seed must be a whole number');
  return opts;
}

if (require.main === module) {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (err) {
    console.error(`standin: ${err.message}`);
    console.error('usage: node standin/server.js --port PORT [--seed N] [--data FILE] [--quiet]');
    process.exit(2);
  }
  const log = opts.quiet ? () => {} : (line) => console.log(`${new Date().toISOString()} ${line}`);
  startServer({ ...opts, log })
    .then(({ port, close }) => {
      console.log(`standin: listening on http://${HOST}:${port}`);
      const stop = () => close().then(() => process.exit(0));
      process.on('SIGINT', stop);
      process.on('SIGTERM', stop);
    })
    .catch((err) => {
      console.error(`standin: ${err.message}`);
      process.exit(1);
    });
}

module.exports = { startServer, parseArgs };
