'use strict';
// The presence channel: Socket.IO at "/socket.io" on the REST port. A client connects with a
// `userId` query and emits "checkStatus" with { userId, deviceId }; the answer "statusResponse"
// carries one object, so the event's argument list is [{ isLoggedIn, deviceId, error }], where
// deviceId is the device the account is bound to ("" when none).

const { Server } = require('socket.io');

/** Reads the checkStatus argument, which a client may send as an object or as JSON text. */
function payloadOf(arg) {
  if (typeof arg === 'string') {
    try {
      return JSON.parse(arg);
    } catch {
      return {};
    }
  }
  return arg && typeof arg === 'object' ? arg : {};
}

/**
 * Attaches the channel to an http server.
 * @param httpServer node:http server
 * @param service the stand-in service (its current state is read at every answer)
 * @param log one-line logger
 */
function attachPresence(httpServer, service, log) {
  const io = new Server(httpServer, { path: '/socket.io', serveClient: false });
  const sockets = new Map(); // socket id -> { socket, userId }

  io.on('connection', (socket) => {
    const q = socket.handshake.query.userId;
    const userId = typeof q === 'string' ? q : '';
    sockets.set(socket.id, { socket, userId });
    log(`presence: connected userId=${JSON.stringify(userId)} via ${socket.conn.transport.name}`);

    socket.on('checkStatus', (arg) => {
      const p = payloadOf(arg);
      const id = typeof p.userId === 'string' && p.userId !== '' ? p.userId : userId;
      const a = service.state.accounts.get(id);
      const answer = a
        ? { isLoggedIn: a.deviceId !== '', deviceId: a.deviceId, error: '' }
        : { isLoggedIn: false, deviceId: '', error: 'User not found' };
      socket.emit('statusResponse', answer);
    });

    socket.on('disconnect', (reason) => {
      sockets.delete(socket.id);
      log(`presence: disconnected userId=${JSON.stringify(userId)} (${reason})`);
    });
  });

  return {
    io,
    /** Connected sockets with the userId of their connection. */
    list: () => [...sockets.values()].map((s) => ({ id: s.socket.id, userId: s.userId })),
    /** Closes the sockets of one user (or all when userId is null); returns how many. */
    disconnect(userId) {
      let n = 0;
      for (const s of [...sockets.values()]) {
        if (userId === null || s.userId === userId) {
          s.socket.disconnect(true);
          n += 1;
        }
      }
      return n;
    },
  };
}

module.exports = { attachPresence };
