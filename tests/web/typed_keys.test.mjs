// The page's queue of typed keys, in Node: where a read ends, and when it tells that it has
// cut a press short.  Each row pushes presses and text, then reads with the given room.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { TypedKeys } from '../../web/typed_keys.js';

const encoder = new TextEncoder();
const press = (text) => ({ press: text });
const typed = (text) => ({ text });

const readTable = [
  { name: 'a read ends after a lone Esc, the letter behind it coming alone',
    pushed: [press('a'), press('b'), press('\x1b'), press('x')], reads: [[100, 'ab\x1b', false], [100, 'x', false]] },
  { name: 'a read ends after a sequence too',
    pushed: [press('\x1bOP'), press('x')], reads: [[100, '\x1bOP', false], [100, 'x', false]] },
  { name: 'a press cut by the room tells that its rest is waiting',
    pushed: [press('\x1b[A')], reads: [[2, '\x1b[', true], [10, 'A', false]] },
  { name: 'a press that does not fit behind another waits for the next read',
    pushed: [press('a'), press('\x1b[3~')], reads: [[3, 'a', false], [3, '\x1b[3', true], [3, '~', false]] },
  { name: 'typed text is read through, up to and with an Esc in it',
    pushed: [typed('ab\x1bcd')], reads: [[100, 'ab\x1b', false], [100, 'cd', false]] },
  { name: 'typed text is cut between characters, not inside one',
    pushed: [typed('aé')], reads: [[2, 'a', false], [2, 'é', false]] },
  { name: 'a character longer than the room is cut, and says so',
    pushed: [typed('é')], reads: [[1, [0xc3], true], [1, [0xa9], false]] },
  { name: 'presses and text follow each other in one read',
    pushed: [press('a'), typed('bc'), press('\x1b'), typed('d')], reads: [[100, 'abc\x1b', false], [100, 'd', false]] },
];

// A read's bytes: a string's UTF-8, or the bytes listed.
const bytesOf = (expected) => (typeof expected === 'string' ? encoder.encode(expected) : Uint8Array.from(expected));

describe('the page\'s typed keys', () => {
  for (const { name, pushed, reads } of readTable) {
    it(name, async () => {
      const keys = new TypedKeys();
      for (const entry of pushed) {
        if (entry.press !== undefined) keys.pushPress(encoder.encode(entry.press));
        else keys.pushText(encoder.encode(entry.text));
      }
      for (const [room, expected, unfinished] of reads) {
        assert.deepEqual(await keys.take(room), bytesOf(expected));
        assert.equal(keys.pressUnfinished(), unfinished, `after reading ${JSON.stringify(expected)}`);
      }
      assert.equal(keys.waiting(), false);
    });
  }

  it('drops what waits, a press cut short included', async () => {
    const keys = new TypedKeys();
    keys.pushPress(encoder.encode('\x1b[A'));
    await keys.take(1);
    keys.discard();
    assert.equal(keys.waiting(), false);
    assert.equal(keys.pressUnfinished(), false);
  });
});
