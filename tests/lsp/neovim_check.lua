-- Neovim's own LSP client attached to velco-lsp, run headless:
--   nvim --headless -u NONE -i NONE -n -c "luafile neovim_check.lua"
-- with VELCO_LSP (the server) and WORK_DIR (an empty folder) in the
-- environment. Opens a program whose fault lies in its INCLUDE file, reads
-- the diagnostics back, jumps from GOSUB ANZEIGE to #ANZEIGE and reads a
-- variable's RAM address on hover. Ends with status 0 when all holds.
local server = assert(os.getenv('VELCO_LSP'), 'VELCO_LSP not set')
local dir = assert(os.getenv('WORK_DIR'), 'WORK_DIR not set')

local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end
local function finish()
  for _, f in ipairs(failures) do io.stderr:write('FAIL: ' .. f .. '\n') end
  if #failures == 0 then io.stderr:write('neovim check passed\n') end
  vim.cmd(#failures == 0 and 'qall!' or 'cquit! 1')
end

local function write(name, lines)
  vim.fn.mkdir(dir, 'p')
  vim.fn.writefile(lines, dir .. '/' .. name)
end
write('PROG.BAS', {
  'DEFINE URAMBASE $0080',
  'DEFINE ZAEHLER BYTE',
  'INCLUDE "ANZEIGE.BAS"',
  'ZAEHLER = 1',
  'GOSUB ANZEIGE',
  'END',
})
write('ANZEIGE.BAS', {
  "' die Anzeige",
  '#ANZEIGE',
  'PRINT ZAEHLER',
  'IF ZAEHLER THEN',
  'RETURN',
})

local ok, err = pcall(function()
  vim.cmd('edit ' .. vim.fn.fnameescape(dir .. '/PROG.BAS'))
  local main = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({ name = 'velco-lsp', cmd = { server }, root_dir = dir })
  check(client ~= nil, 'the client starts')
  vim.lsp.buf_attach_client(main, client)

  -- Diagnostics: the open IF of the INCLUDE file, at its own line.
  local function included_diagnostics()
    local found = {}
    for _, d in ipairs(vim.diagnostic.get()) do
      if vim.api.nvim_buf_get_name(d.bufnr):match('ANZEIGE%.BAS$') then table.insert(found, d) end
    end
    return found
  end
  vim.wait(10000, function() return #included_diagnostics() > 0 end, 50)
  local found = included_diagnostics()
  check(#found == 1, 'one diagnostic in ANZEIGE.BAS, got ' .. #found)
  if found[1] then
    check(found[1].lnum == 3, 'the diagnostic is on the IF line (0-based 3), got ' .. found[1].lnum)
    check(found[1].message == 'IF ohne END IF', 'the message is velco\'s, got ' .. found[1].message)
    check(found[1].severity == vim.diagnostic.severity.ERROR, 'it is an error')
  end
  check(#vim.diagnostic.get(main) == 0, 'no diagnostic in PROG.BAS')

  -- Hover over ZAEHLER on line 4: its RAM index and address.
  vim.api.nvim_win_set_cursor(0, { 4, 2 })
  local replies = vim.lsp.buf_request_sync(main, 'textDocument/hover', vim.lsp.util.make_position_params(), 10000)
  local text = ''
  for _, reply in pairs(replies or {}) do
    if reply.result and reply.result.contents then text = reply.result.contents.value or '' end
  end
  check(text:find('BYTE ZAEHLER', 1, true) ~= nil, 'hover names the variable, got "' .. text .. '"')
  check(text:find('URAMBASE+0 = $0080', 1, true) ~= nil, 'hover gives the RAM address, got "' .. text .. '"')

  -- Definition: from GOSUB ANZEIGE to #ANZEIGE in the INCLUDE file.
  vim.api.nvim_win_set_cursor(0, { 5, 8 })
  vim.lsp.buf.definition()
  vim.wait(10000, function() return vim.api.nvim_buf_get_name(0):match('ANZEIGE%.BAS$') ~= nil end, 50)
  check(vim.api.nvim_buf_get_name(0):match('ANZEIGE%.BAS$') ~= nil,
        'the jump lands in ANZEIGE.BAS, got ' .. vim.api.nvim_buf_get_name(0))
  local cursor = vim.api.nvim_win_get_cursor(0)
  check(cursor[1] == 2 and cursor[2] == 1, 'the jump lands on ANZEIGE of #ANZEIGE, got ' .. vim.inspect(cursor))

  vim.lsp.stop_client(client)
  vim.wait(5000, function() return vim.lsp.get_client_by_id(client) == nil end, 50)
  -- The server only reads: no .dat or other file appeared.
  local names = vim.fn.readdir(dir)
  table.sort(names)
  check(vim.deep_equal(names, { 'ANZEIGE.BAS', 'PROG.BAS' }), 'no file written, found ' .. vim.inspect(names))
end)
if not ok then table.insert(failures, 'error: ' .. tostring(err)) end
finish()
