// A plain socket.io 4 server for the presence client's tests, on 127.0.0.1 and a free port.
// Writes one JSON line per happening to stdout and reads one command per line from stdin.
// It ends itself when stdin closes (the test went away) and at the latest after --lifetime ms.
//
// usage: node socket_server.js [--ping-interval MS] [--ping-timeout MS] [--lifetime MS]
//                              [--tls-cert FILE --tls-key FILE]
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const readline = require('node:readline');
const { Server } = require('socket.io');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

function print(record) {
  process.stdout.write(JSON.stringify(record) + '\n');
}

const lifetime = Number(option('--lifetime', '60000'));
setTimeout(() => {
  print({ exit: 'lifetime' });
  process.exit(3);
}, lifetime);

const certFile = option('--tls-cert', '');
const httpServer = certFile
  ? https.createServer({ cert: fs.readFileSync(certFile), key: fs.readFileSync(option('--tls-key', '')) })
  : http.createServer();

const io = new Server(httpServer, {
  transports: ['websocket'],
  serveClient: false,
  pingInterval: Number(option('--ping-interval', '25000')),
  pingTimeout: Number(option('--ping-timeout', '20000')),
});

// A client whose userId is "reject" is refused by middleware, which the client sees as "44".
io.use((socket, next) => {
  if (socket.handshake.query.userId === 'reject') next(new Error('not allowed here'));
  else next();
});

io.on('connection', (socket) => {
  print({ connection: socket.handshake.query });
  socket.onAny((event, ...args) => {
    print({ event, args });
    if (event === 'echo') socket.emit('echoed', ...args);
  });
  socket.on('disconnect', (reason) => print({ disconnect: reason }));
});

// Stops the heartbeat of one session: no more pings go out and the server stops waiting for pongs,
// so only the client can notice the silence.
function mute(conn) {
  const send = conn.sendPacket.bind(conn);
  conn.sendPacket = (type, ...rest) => {
    if (type !== 'ping') send(type, ...rest);
  };
  conn.resetPingTimeout = () => {};
  clearTimeout(conn.pingTimeoutTimer);
}

const commands = {
  kick: (socket) => socket.disconnect(true),
  close: (socket) => socket.conn.close(),
  destroy: (socket) => socket.conn.request.socket.destroy(),
  mute: (socket) => mute(socket.conn),
  emit: (socket, rest) => socket.emit(...JSON.parse(rest)),
  raw: (socket, rest) => socket.conn.transport.socket.send(JSON.parse(rest)),
  rawbin: (socket, rest) => socket.conn.transport.socket.send(Buffer.from(JSON.parse(rest))),
};

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  const space = line.indexOf(' ');
  const name = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? '' : line.slice(space + 1);
  if (name === 'quit') process.exit(0);
  const command = commands[name];
  if (!command) {
    print({ error: 'unknown command ' + name });
    return;
  }
  try {
    for (const socket of io.of('/').sockets.values()) command(socket, rest);
    print({ done: name });
  } catch (e) {
    print({ error: String(e) });
  }
});
input.on('close', () => process.exit(0));

httpServer.listen(0, '127.0.0.1', () => print({ listening: httpServer.address().port }));
