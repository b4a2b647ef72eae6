function Tester.onEnterFrame ( )
	if ( test.value ( "half" ) == "now" ) then
		-- The movie stands paused after its first picture, which is half of its file's bytes and
		-- lasts 32 seconds; the pack's file is whole.
		local half = hud.getComponent ( application.getCurrentUser ( ), "half" )
		test.eq ( hud.getMoviePlaybackProgress ( half ), 127.5 )
		test.eq ( hud.getMoviePlaybackCursor ( half ), 32000 )
		test.eq ( hud.getMovieBufferingProgress ( half ), 255 )
		test.done ( )
	end
end
