// Validates each glTF or GLB file named on the command line; prints every error and warning, and
// exits 1 when any file has an error.
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

async function validate(file) {
    const folder = path.dirname(file);
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
        uri: path.basename(file),
        externalResourceFunction: (uri) =>
            new Promise((resolve, reject) => {
                fs.readFile(path.join(folder, decodeURIComponent(uri)), (error, data) =>
                    error ? reject(error.toString()) : resolve(new Uint8Array(data)));
            }),
    });
    for (const message of report.issues.messages) {
        if (message.severity <= 1)
            console.log(`${file}: ${message.severity === 0 ? 'error' : 'warning'} ${message.code}` +
                        ` at ${message.pointer || '/'}: ${message.message}`);
    }
    console.log(`${file}: ${report.issues.numErrors} errors, ${report.issues.numWarnings} warnings`);
    return report.issues.numErrors;
}

(async () => {
    if (process.argv.length < 3) {
        console.error('usage: node validate.js FILE.gltf|FILE.glb...');
        process.exit(2);
    }
    let errors = 0;
    for (const file of process.argv.slice(2))
        errors += await validate(file);
    process.exit(errors > 0 ? 1 : 0);
})().catch((error) => {
    console.error(String(error));
    process.exit(1);
});
