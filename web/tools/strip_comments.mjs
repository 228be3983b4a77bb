// Copies a file of the page without the comments meant for its readers, which a browser
// would only fetch: in JavaScript the lines that are a `//` comment alone, in CSS the
// `/* */` comments, in HTML the `<!-- -->` comments.  Nothing else changes: a comment that
// shares a line with code stays.
//
//   node web/tools/strip_comments.mjs SOURCE TARGET

import { readFileSync, writeFileSync } from 'node:fs';
import { extname } from 'node:path';

const [source, target] = process.argv.slice(2);
const text = readFileSync(source, 'utf8');

function stripped(kind) {
  switch (kind) {
    case '.js': return text.split('\n').filter((line) => !/^\s*\/\//.test(line)).join('\n');
    case '.css': return text.replace(/\/\*[\s\S]*?\*\/\n?/g, '');
    case '.html': return text.replace(/[ \t]*<!--[\s\S]*?-->\n?/g, '');
    default: return text;
  }
}

writeFileSync(target, stripped(extname(source)));
