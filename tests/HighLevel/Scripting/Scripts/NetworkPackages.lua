function Tester.onEnterFrame ( )
	local step = this.nStep ( )
	this.nStep ( step + 1 )
	if ( step == 0 ) then
		-- No host operations: each request only warns, but createServer still clears the server status.
		test.run ( {
			test.row ( network.getStatus, { }, network.kStatusNone ),
			test.row ( network.authenticate, { "http://auth.example/", "me", "Pa55word" } ),
			test.row ( network.getStatus, { }, 0 ),
			test.row ( network.searchForServers, { network.kDefaultServerPort } ),
			test.row ( network.disconnect, { } ),
			test.row ( network.getServerCount, { }, 0 ),
			test.row ( network.getCurrentServer, { }, nil ),
			test.row ( network.setCurrentServer, { "Alpha" } ),
			test.row ( network.setCurrentServer, { "Alpha" } ),
			test.row ( network.getServerCount, { }, 1 ),
			test.row ( network.getServerNameAt, { 0 }, "Alpha" ),
			test.row ( network.setCurrentServer, { "Beta" } ),
			test.row ( network.getServerCount, { }, 2 ),
			test.row ( network.getServerNameAt, { 0 }, test.value ( "first" ) ),
			test.row ( network.getServerNameAt, { 1 }, test.value ( "second" ) ),
			test.row ( network.getServerNameAt, { 2 }, "" ),
			test.row ( network.getServerNameAt, { -1 }, "" ),
		} )
		local beta = network.getCurrentServer ( )
		test.run ( {
			test.row ( server.getStatus, { beta }, server.kStatusPending ),
			test.row ( server.getName, { beta }, "Beta" ),
			test.row ( server.getSessionCount, { beta }, 0 ),
			test.row ( network.setCurrentServer, { "Alpha" } ),
			test.row ( server.getStatus, { beta }, 0 ),
			test.row ( server.getName, { beta }, "" ),
		} )
		local alpha = network.getCurrentServer ( )
		test.run ( {
			test.row ( server.getStatus, { alpha }, 1 ),
			test.row ( network.createServer, { 1 } ),
			test.row ( server.getStatus, { alpha }, 0 ),
			test.row ( network.getStatus, { }, 0 ),
			test.row ( network.setCurrentServer, { "" } ),
			test.row ( network.getCurrentServer, { }, nil ),
			test.row ( network.getServerCount, { }, 2 ),
		} )
	elseif ( step == 1 ) then
		-- The test made "Gamma" current and connected, with two sessions.
		local h = network.getCurrentServer ( )
		local other = test.handle ( 999 )
		test.run ( {
			test.row ( server.getStatus, { h }, server.kStatusConnected ),
			test.row ( server.getName, { h }, "Gamma" ),
			test.row ( server.getCurrentPingDelay, { h }, test.approx ( 0.05, 1e-6 ) ),
			test.row ( server.getAveragePingDelay, { h }, test.approx ( 0.175, 1e-6 ) ),
			test.row ( server.getSessionCount, { h }, 2 ),
			test.row ( server.getSessionNameAt, { h, 0 }, test.value ( "s0" ) ),
			test.row ( server.getSessionUserCountAt, { h, 0 }, tonumber ( test.value ( "c0" ) ) ),
			test.row ( server.getSessionNameAt, { h, 1.9 }, test.value ( "s1" ) ),
			test.row ( server.getSessionUserCountAt, { h, 1 }, tonumber ( test.value ( "c1" ) ) ),
			test.row ( server.getSessionNameAt, { h, 2 }, "" ),
			test.row ( server.getSessionNameAt, { h, -1 }, "" ),
			test.row ( server.getSessionUserCountAt, { h, 2 }, 0 ),
			test.row ( server.getCurrentSession, { h }, nil ),
			-- A handle that names no server.
			test.row ( server.getStatus, { other }, 0 ),
			test.row ( server.getName, { other }, "" ),
			test.row ( server.getCurrentPingDelay, { other }, 0 ),
			test.row ( server.getSessionCount, { other }, 0 ),
			test.row ( server.setCurrentSession, { other, "Lobby" } ),
			test.row ( server.getCurrentSession, { h }, nil ),
			test.row ( server.setCurrentSession, { h, "Lobby" } ),
			test.row ( server.getSessionCount, { h }, 2 ),
			test.row ( server.getCurrentSession, { h }, test.any ( "userdata" ) ),
		} )
		local lobby = server.getCurrentSession ( h )
		local new = tonumber ( test.value ( "new" ) )
		test.run ( {
			test.row ( session.getStatus, { lobby }, session.kStatusPending ),
			test.row ( session.getName, { lobby }, "Lobby" ),
			test.row ( session.getStatus, { h }, 0 ),
			-- A session the server does not list is added with no users.
			test.row ( server.setCurrentSession, { h, "New" } ),
			test.row ( server.getSessionCount, { h }, 3 ),
			test.row ( server.getSessionNameAt, { h, new }, "New" ),
			test.row ( server.getSessionUserCountAt, { h, new }, 0 ),
			test.row ( session.getStatus, { lobby }, 0 ),
			test.row ( session.getName, { lobby }, "" ),
			test.row ( server.setCurrentSession, { h, "" } ),
			test.row ( server.getCurrentSession, { h }, nil ),
			test.row ( server.getSessionCount, { h }, 3 ),
			-- Through a server an event goes to the game's users (here only this one); nothing for no server.
			test.row ( server.sendEvent, { h, "Tester", "onPing", 1, "two" } ),
			test.row ( server.sendEvent, { other, "Tester", "onPing" } ),
			-- Once another server is chosen the old handle answers the defaults.
			test.row ( network.setCurrentServer, { "Delta" } ),
			test.row ( server.getStatus, { h }, 0 ),
			test.row ( server.getName, { h }, "" ),
			test.row ( server.getCurrentPingDelay, { h }, 0 ),
			test.row ( server.getSessionCount, { h }, 0 ),
			test.row ( server.getCurrentSession, { h }, nil ),
			test.row ( server.setCurrentSession, { h, "Lobby" } ),
			-- The host's operations get the arguments.
			test.row ( network.authenticate, { "http://auth.example/", "me", "Pa55word" } ),
			test.row ( network.getStatus, { }, network.kStatusPending ),
			test.row ( network.createServer, { 70000 } ),
			test.row ( network.searchForServers, { network.kDefaultServerPort } ),
			test.row ( network.disconnect, { } ),
			test.row ( network.getStatus, { }, 0 ),
		} )
		test.done ( )
	end
end
