#!/usr/bin/env python3
"""A TCP proxy on the loopback that holds every chunk for a fixed time in
each direction, so a connection through it has that round-trip time twice
over: a site's network for the network-port benchmark.
Usage: delay_proxy.py LISTEN_PORT TARGET_PORT ONE_WAY_MS"""
import asyncio
import sys


async def pipe(reader, writer, delay):
    loop = asyncio.get_running_loop()
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            # Each chunk leaves `delay` after it came, in the order it came.
            loop.call_later(delay, writer.write, data)
    finally:
        await asyncio.sleep(delay)
        writer.close()


async def main():
    listen, target, one_way_ms = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    delay = one_way_ms / 1000.0

    async def serve(client_reader, client_writer):
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target)
        await asyncio.gather(pipe(client_reader, server_writer, delay),
                             pipe(server_reader, client_writer, delay))

    server = await asyncio.start_server(serve, "127.0.0.1", listen)
    print("ready", flush=True)
    async with server:
        await server.serve_forever()


asyncio.run(main())
