// Reading the interface's draw list (the inspector's dump-gui items): finding an item by its
// text or image, and where a finger goes to press it.
'use strict';

// Items have kind, rect [x, y, w, h] in screen pixels with y down, text and texture.
function find(items, kind, name) {
  return items.find((it) => it.kind === kind && (it.text === name || it.texture === name)) || null;
}

function has(items, kind, name) {
  return find(items, kind, name) !== null;
}

function centre(item) {
  const [x, y, w, h] = item.rect;
  return { x: x + w / 2, y: y + h / 2 };
}

// Items of `a` that `b` lacks (same owner, kind, text and image; the place may differ).
function onlyIn(a, b) {
  const key = (it) => `${it.owner}|${it.kind}|${it.text}|${it.texture}`;
  const keys = new Set(b.map(key));
  return a.filter((it) => !keys.has(key(it)));
}

// A short description for failure messages.
function summary(items) {
  return items.map((it) => `${it.kind} ${it.text || it.texture || ''} @${it.rect.map((v) => Math.round(v)).join(',')}`).join('\n');
}

module.exports = { find, has, centre, onlyIn, summary };
