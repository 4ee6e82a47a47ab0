'use strict';
// Wire forms of dates and clock times. All in the server's local time zone.

const pad2 = (n) => String(n).padStart(2, '0');

/** "yyyy-MM-dd" of a time in ms. */
function dateText(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

function hour12(d) {
  const h = d.getHours() % 12;
  return pad2(h === 0 ? 12 : h);
}

/** "AM" or "PM" of a time in ms. */
function meridiem(ms) {
  return new Date(ms).getHours() < 12 ? 'AM' : 'PM';
}

/** "hh:mm" on the 12-hour clock. */
function clockMinutes(ms) {
  const d = new Date(ms);
  return `${hour12(d)}:${pad2(d.getMinutes())}`;
}

/** "hh:mm:ss" on the 12-hour clock. */
function clockSeconds(ms) {
  const d = new Date(ms);
  return `${clockMinutes(ms)}:${pad2(d.getSeconds())}`;
}

/** A draw's time as printed on tickets, "hh:mmAM". */
const drawTimeText = (ms) => clockMinutes(ms) + meridiem(ms);

/** A sale time as printed on tickets, "hh:mm:ssAM". */
const ticketTimeText = (ms) => clockSeconds(ms) + meridiem(ms);

/** True when the text is a real calendar date written "yyyy-MM-dd". */
function isDateText(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!m) return false;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const leap = (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
  const days = [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][mo - 1];
  return days !== undefined && d >= 1 && d <= days;
}

/** Seconds left as the timer reply writes them: decimal text, or "mm:ss". */
function timerText(secondsLeft, format) {
  const s = Math.max(0, secondsLeft);
  if (format === 'mm:ss') {
    const whole = Math.round(s);
    return `${pad2(Math.floor(whole / 60))}:${pad2(whole % 60)}`;
  }
  return String(Math.round(s * 10) / 10);
}

module.exports = { dateText, meridiem, clockMinutes, drawTimeText, ticketTimeText, isDateText, timerText };
