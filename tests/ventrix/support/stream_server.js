// A real stream server on a free loopback port. It prints the port, and ends when its input is closed.
const server = require('kinesalite')({createStreamMs: 0});
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
process.stdin.on('end', () => process.exit()).resume();
