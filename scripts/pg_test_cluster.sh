#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests: start prints the connection string, stop removes the cluster.
# It listens only on a unix socket in its own folder; as root the server runs as a dedicated system user.
set -euo pipefail
dir="${GONDAR_PG_DIR:-/tmp/gondar-pg-test}"
port="${GONDAR_PG_PORT:-5439}"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -n "$bin" ] || { echo "PostgreSQL não instalado (falta o pacote postgresql)" >&2; exit 1; }

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u gondarpg -- "$@"; else "$@"; fi
}

start() {
    if [ "$(id -u)" -eq 0 ] && ! id gondarpg >/dev/null 2>&1; then
        useradd --system --no-create-home --shell /usr/sbin/nologin gondarpg
    fi
    stop_quietly
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown gondarpg "$dir"
    chmod 700 "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U gondar -A trust -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1
    # One role signs in with a password, so a wrong password can be tried; everyone else is trusted.
    printf 'local all gondar_senha scram-sha-256\nlocal all all trust\n' >"$dir/data/pg_hba.conf"
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o \
        "-k $dir -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null
    as_owner "$bin/psql" -h "$dir" -p "$port" -U gondar -d postgres -q -v ON_ERROR_STOP=1 \
        -c "CREATE DATABASE gondar_test" \
        -c "CREATE ROLE gondar_senha LOGIN PASSWORD 'certa'" >/dev/null
    echo "host=$dir port=$port dbname=gondar_test user=gondar"
}

stop_quietly() {
    if [ -f "$dir/data/postmaster.pid" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
}

case "${1:-}" in
start) start ;;
stop) stop_quietly ;;
*) echo "uso: $0 start|stop" >&2; exit 2 ;;
esac
