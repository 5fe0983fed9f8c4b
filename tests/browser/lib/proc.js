// Helper processes of a test (the browser, the loopback server): each in a process group of
// its own, led by a small shell that holds a pipe from this process. However this process ends,
// even killed outright by a time-out, the pipe closes and the shell kills its whole group.
'use strict';

const { spawn } = require('node:child_process');

const live = new Set();

// Like spawn(cmd, args), but in a group that dies with this process. "ended N" on stderr tells
// that the command itself ended with status N.
function spawnGroup(cmd, args, { cwd, env, stdout = 'pipe' } = {}) {
  const guard = '{ "$@"; echo "ended $?" >&2; } </dev/null & read _; kill -9 0';
  const proc = spawn('sh', ['-c', guard, 'sh', cmd, ...args],
                     { cwd, env: { ...process.env, ...env }, detached: true, stdio: ['pipe', stdout, 'pipe'] });
  live.add(proc);
  proc.once('exit', () => live.delete(proc));
  return proc;
}

function killGroup(proc) {
  live.delete(proc);
  try { process.kill(-proc.pid, 'SIGKILL'); } catch { /* already gone */ }
}
process.on('exit', () => { for (const p of [...live]) killGroup(p); });

// Starts `cmd args` and resolves with {proc, match, output(), stop()} once a line of its output
// matches `pattern`.
function startPrinting(cmd, args, pattern, { cwd, env, timeoutMs = 120000 } = {}) {
  const proc = spawnGroup(cmd, args, { cwd, env });
  let text = '';
  const output = () => text.split('\n').slice(-40).join('\n');
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      killGroup(proc);
      reject(new Error(`${cmd} printed no address in ${timeoutMs} ms:\n${output()}`));
    }, timeoutMs);
    const onData = (chunk) => {
      text += chunk;
      if (text.length > 200000) text = text.slice(-100000);
      const m = pattern.exec(text);
      if (m && timer) {
        clearTimeout(timer);
        resolve({ proc, match: m, output, stop: () => stop(proc) });
      }
    };
    proc.stdout.setEncoding('utf8');
    proc.stderr.setEncoding('utf8');
    proc.stdout.on('data', onData);
    proc.stderr.on('data', onData);
    proc.once('error', (e) => {
      clearTimeout(timer);
      live.delete(proc);
      reject(new Error(`cannot start ${cmd}: ${e.message}`));
    });
    proc.stderr.on('data', () => {
      if (/^ended \d+$/m.test(text) && !pattern.exec(text)) {
        clearTimeout(timer);
        killGroup(proc);
        reject(new Error(`${cmd} ended before printing its address:\n${output()}`));
      }
    });
  });
}

// Closing the pipe makes the guard kill the group; the signal is for a guard that hangs.
function stop(proc) {
  if (!live.has(proc)) return Promise.resolve();
  return new Promise((resolve) => {
    const done = setTimeout(() => { killGroup(proc); resolve(); }, 5000);
    proc.once('exit', () => { clearTimeout(done); live.delete(proc); resolve(); });
    proc.stdin.end();
  });
}

module.exports = { spawnGroup, killGroup, stop, startPrinting };
