// The page's build prints the log's number texts as the native build does:
// the same texts, by their digests, over a spread of floats.
//
//   ZELKORA_NUMBER_TEXTS=build/dev/tests/zelkora_number_texts \
//   ZELKORA_WEB_NUMBER_TEXTS=build/web-wasm/zelkora_number_texts.js node --test
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.ZELKORA_NUMBER_TEXTS ||
  path.join(root, 'build/dev/tests/zelkora_number_texts');
const web = process.env.ZELKORA_WEB_NUMBER_TEXTS ||
  path.join(root, 'build/web-wasm/zelkora_number_texts.js');

test('the number texts of the log are the native build\'s, byte for byte', () => {
  const expected = execFileSync(native, { encoding: 'utf8' });
  // emscripten 3.1.6's code for node fetches its .wasm unless node's own
  // fetch is off.
  const got = execFileSync(process.execPath, ['--no-experimental-fetch', web], { encoding: 'utf8' });
  assert.match(expected, /^bit patterns \d+ values, digest [0-9a-f]{16}\n/);
  assert.equal(got, expected);
});
