// The host as a background utility: how fast it listens, how fast a second start hands over to
// it (the probe asks the running host to name itself), how much memory it keeps, how big it is. Runs the Linux build (TARNELO_BIN, default build/tarnelo) on the fixed port, so it holds
// the same file lock as the tests that use the port.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { HOST_BIN } from '../tests/e2e/harness.mjs';
import { median } from './median.mjs';

const PORT_LOCK = '/tmp/tarnelo-48115.lock';
if (!process.env.TARNELO_PORT_LOCKED) {
  const self = fileURLToPath(import.meta.url);
  const run = spawnSync('flock', [PORT_LOCK, process.execPath, self], {
    stdio: 'inherit',
    env: { ...process.env, TARNELO_PORT_LOCKED: '1' },
  });
  process.exit(run.status ?? 1);
}

const WINDOWS_EXE = resolve(process.env.TARNELO_WINDOWS_EXE || 'build-windows/tarnelo.exe');
const STARTS = 15;
const REQUESTS = 1000;
const PARALLEL = 10;

// A do-nothing `xdg-open` first on PATH, so no real browser opens during the runs.
const quietOpener = mkdtempSync(join(tmpdir(), 'tarnelo-bench-'));
writeFileSync(join(quietOpener, 'xdg-open'), '#!/bin/sh\n', { mode: 0o755 });
const env = { ...process.env, PATH: `${quietOpener}:${process.env.PATH}` };

// Starts the host; resolves with the process and the milliseconds until its banner, which it
// writes as soon as the listener is open.
function startHost() {
  return new Promise((resolveStart, rejectStart) => {
    const started = process.hrtime.bigint();
    const host = spawn(HOST_BIN, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    host.stderr.on('data', (d) => (stderr += d));
    host.stdout.once('data', () => {
      resolveStart({ host, ms: Number(process.hrtime.bigint() - started) / 1e6 });
    });
    host.once('exit', (code) => rejectStart(new Error(`host exited with ${code}: ${stderr}`)));
  });
}

// Starts the host while another serves; resolves with the milliseconds until it has handed over.
function handOver() {
  return new Promise((resolveRun, rejectRun) => {
    const started = process.hrtime.bigint();
    const second = spawn(HOST_BIN, [], { env, stdio: 'ignore' });
    second.once('exit', (code) => {
      if (code === 0) resolveRun(Number(process.hrtime.bigint() - started) / 1e6);
      else rejectRun(new Error(`second start exited with ${code}`));
    });
  });
}

async function stopHost(host) {
  if (host.exitCode !== null) return;
  const exited = new Promise((r) => host.once('exit', r));
  host.kill('SIGKILL');
  await exited;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const residentKb = (pid) => Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);

async function requestPages(count) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: PARALLEL });
  let next = 0;
  const worker = async () => {
    while (next < count) {
      next += 1;
      await new Promise((done, fail) => {
        http
          .get('http://127.0.0.1:48115/app/', { agent }, (res) => {
            if (res.statusCode !== 200) fail(new Error(`status ${res.statusCode}`));
            res.resume();
            res.on('end', done);
          })
          .on('error', fail);
      });
    }
  };
  await Promise.all(Array.from({ length: PARALLEL }, worker));
  agent.destroy();
}

const mb = (bytes) => (bytes / 1024 / 1024).toFixed(2);
const sizeOf = (file) => {
  try {
    return statSync(file).size;
  } catch {
    return null;
  }
};

try {
  const startTimes = [];
  for (let i = 0; i < STARTS; i += 1) {
    const { host, ms } = await startHost();
    startTimes.push(ms);
    await stopHost(host);
  }

  const { host } = await startHost();
  await sleep(1000); // past the browser task
  const handOverTimes = [];
  for (let i = 0; i < STARTS; i += 1) handOverTimes.push(await handOver());
  const idleKb = residentKb(host.pid);
  await requestPages(REQUESTS);
  await sleep(200);
  const busyKb = residentKb(host.pid);
  await stopHost(host);

  const linuxSize = sizeOf(HOST_BIN);
  const windowsSize = sizeOf(WINDOWS_EXE);
  const startMs = median(startTimes);
  const handOverMs = median(handOverTimes);
  const rows = [
    [`start to listening (median of ${STARTS})`, `${startMs.toFixed(1)} ms`, '<= 50 ms', startMs <= 50],
    [`second start to hand-over (median of ${STARTS})`, `${handOverMs.toFixed(1)} ms`, '<= 50 ms', handOverMs <= 50],
    ['resident memory, idle', `${mb(idleKb * 1024)} MB`, '<= 10 MB', idleKb <= 10 * 1024],
    [`resident memory, after ${REQUESTS} page requests`, `${mb(busyKb * 1024)} MB`, '<= 10 MB', busyKb <= 10 * 1024],
    ['Linux executable', `${mb(linuxSize)} MB`, '', true],
    [
      'Windows executable',
      windowsSize === null ? 'missing (make windows)' : `${mb(windowsSize)} MB`,
      '<= 3 MB',
      windowsSize !== null && windowsSize <= 3 * 1024 * 1024,
    ],
  ];
  console.table(rows.map(([figure, value, goal, met]) => ({ figure, value, goal, met: met ? 'yes' : 'NO' })));
  console.log(`start-up times (ms): ${startTimes.map((t) => t.toFixed(1)).join(' ')}`);
  console.log(`hand-over times (ms): ${handOverTimes.map((t) => t.toFixed(1)).join(' ')}`);
} finally {
  rmSync(quietOpener, { recursive: true, force: true });
}
