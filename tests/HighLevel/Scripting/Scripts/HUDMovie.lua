function Tester.onInit ( )
	-- The pack holds the movies "Clip", "Other" and "Half"; the alternative work folder holds
	-- "ext.ogg", "sub/win.ogg" and the damaged "damaged.ogg", and beside it lies "secret.ogg", whose
	-- full path is the value "secret".
	local u = application.getCurrentUser ( )
	local keyed = hud.newComponent ( u, hud.kComponentTypeMovie, "keyed" )
	local unkeyed = hud.newComponent ( u, hud.kComponentTypeMovie, "unkeyed" )
	local dropped = hud.newComponent ( u, hud.kComponentTypeMovie, "dropped" )
	local file = hud.newComponent ( u, hud.kComponentTypeMovie, "file" )
	local refused = hud.newComponent ( u, hud.kComponentTypeMovie, "refused" )
	local half = hud.newComponent ( u, hud.kComponentTypeMovie, "half" )
	local rows = {
		test.row ( hud.setMovieClip, { keyed, "Clip" }, true ),
		-- Whole bytes, each the low 8 bits of its number; the tolerance keeps its low 16 bits (65546
		-- is 10), and its low byte rides in the key's alpha.
		test.row ( hud.setMovieTransparentColor, { keyed, 1, 255, 300, 65546 } ),
		test.row ( hud.stopMovie, { keyed } ),
		test.row ( hud.setMovieClip, { unkeyed, "Other" }, true ),
		test.row ( hud.setMovieTransparentColor, { unkeyed, 0, 255, 0, 10 } ),
		test.row ( hud.setMovieTransparentColor, { unkeyed, 0, 255, 0, -1 } ),
		test.row ( hud.pauseMovie, { unkeyed } ),
		test.row ( hud.playMovie, { unkeyed } ),
		-- A name that opens nothing drops the clip the component had.
		test.row ( hud.setMovieClip, { dropped, "Clip" }, true ),
		test.row ( hud.setMovieClip, { dropped, "NoSuchMovie" }, false ),
		test.row ( hud.getMovieBufferingProgress, { dropped }, 0 ),
		-- Files: '\' separates folders too; a way out of the folder or a damaged file is refused, and
		-- the refusal drops the clip as well.
		test.row ( hud.setMovieExternalClip, { file, "sub\\win.ogg" }, true ),
		test.row ( hud.setMovieExternalClip, { refused, "ext.ogg" }, true ),
		test.row ( hud.setMovieExternalClip, { refused, "../secret.ogg" }, false ),
		test.row ( hud.setMovieExternalClip, { refused, "sub\\..\\..\\secret.ogg" }, false ),
		test.row ( hud.setMovieExternalClip, { refused, test.value ( "secret" ) }, false ),
		test.row ( hud.setMovieExternalClip, { refused, "damaged.ogg" }, false ),
		test.row ( hud.setMovieExternalClip, { refused, "missing.ogg" }, false ),
		test.row ( hud.setMovieClip, { half, "Half" }, true ),
	}
	test.run ( rows )
end
