'use strict';
// The web game's page ("/mobile.html" on the web host): a plain page of our own, so the mobile
// kind's web view has something to show against the stand-in. It names the ids it was opened with.

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ESCAPES[c]);
}

/** The page's HTML for the query of its address (userId, adminId, gameId). */
function webGamePage(query) {
  const value = (key) => escapeHtml(query.get(key) || '');
  return `<!doctype html>
<html><head><meta charset="utf-8"><title>Nesquel</title></head>
<body style="margin:0;min-height:100vh;background:#101A2E;color:#F4EFE3;font-family:'DejaVu Sans',sans-serif">
<main style="padding:64px 80px">
<h1 style="font-size:56px;margin:0 0 16px;color:#F2B33D">Nesquel</h1>
<p style="font-size:24px;margin:0 0 40px;color:#9AA8C7">The web game, served by the stand-in server.</p>
<p style="font-size:22px">Player <b id="user">${value('userId')}</b></p>
<p style="font-size:22px">Operator <b id="admin">${value('adminId')}</b></p>
<p style="font-size:22px">Game <b id="game">${value('gameId')}</b></p>
</main></body></html>
`;
}

module.exports = { webGamePage, escapeHtml };
