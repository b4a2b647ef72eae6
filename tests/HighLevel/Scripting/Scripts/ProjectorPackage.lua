-- test.object ( 1 ) and test.object ( 3 ) are projectors, test.object ( 2 ) a dummy. The texture
-- "Slide" and the movie "Clip" exist.
function Tester.onInit ( )
	local h = test.object ( 1 )
	local hDummy = test.object ( 2 )
	local hOther = test.object ( 3 )
	local grey = test.approx ( 127 / 255 )
	local rows = {
		test.row ( projector.getColor, { h }, grey, grey, grey ),
		test.row ( projector.getOpacity, { h }, 1 ),
		-- The colour keeps the opacity, the opacity the colour.
		test.row ( projector.setColor, { h, 1, 0, 0.5 } ),
		test.row ( projector.getColor, { h }, 1, 0, grey ),
		test.row ( projector.getOpacity, { h }, 1 ),
		test.row ( projector.setOpacity, { h, 0.5 } ),
		test.row ( projector.getOpacity, { h }, grey ),
		test.row ( projector.getColor, { h }, 1, 0, grey ),
		test.row ( projector.setOpacity, { h, 2 } ),
		test.row ( projector.getOpacity, { h }, 1 ),
		test.row ( projector.setOpacity, { h, -1 } ),
		test.row ( projector.getOpacity, { h }, 0 ),
		-- The field of view in degrees, kept within 0.001 radians and a full turn.
		test.row ( projector.getFieldOfView, { h }, test.approx ( 30 ) ),
		test.row ( projector.setFieldOfView, { h, 0 } ),
		test.row ( projector.getFieldOfView, { h }, test.approx ( 0.0572958 ) ),
		test.row ( projector.setFieldOfView, { h, 400 } ),
		test.row ( projector.getFieldOfView, { h }, test.approx ( 360 ) ),
		test.row ( projector.setFieldOfView, { h, 45 } ),
		test.row ( projector.getFieldOfView, { h }, test.approx ( 45 ) ),
		test.row ( projector.setMinClipDistance, { h, 0 } ),
		test.row ( projector.getMinClipDistance, { h }, test.approx ( 0.001 ) ),
		test.row ( projector.setMinClipDistance, { h, 2 } ),
		test.row ( projector.getMinClipDistance, { h }, 2 ),
		test.row ( projector.setMaxClipDistance, { h, -10 } ),
		test.row ( projector.getMaxClipDistance, { h }, -10 ),
		-- Kinds are truncated to their low 8 bits: 4.9 is a movie, 257 a texture. Pausing stops the
		-- movie; the C++ side looks at it afterwards.
		test.row ( projector.setMap, { h, "Clip", 4.9 } ),
		test.row ( projector.playMapMovie, { h } ),
		test.row ( projector.pauseMapMovie, { h } ),
		-- stopMapMovie resumes; the rewind that pausing asked for stays pending.
		test.row ( projector.stopMapMovie, { h } ),
		test.row ( projector.setMap, { h, "Slide", 257 } ),
		-- The movie controls leave a movie alone once it is no longer the map.
		test.row ( projector.pauseMapMovie, { h } ),
		-- A name that finds nothing, or a kind outside 1 to 5, keeps the map.
		test.row ( projector.setMap, { h, "Nowhere", projector.kMapTypeTexture } ),
		test.row ( projector.setMap, { h, "Clip", 6 } ),
		-- An empty name removes the map whatever the kind.
		test.row ( projector.setMap, { hOther, "Slide", projector.kMapTypeTexture } ),
		test.row ( projector.setMap, { hOther, "", 99 } ),
		-- Not a projector.
		test.row ( projector.setColor, { hDummy, 1, 1, 1 } ),
		test.row ( projector.getColor, { hDummy }, 0, 0, 0 ),
		test.row ( projector.getFieldOfView, { hDummy }, 0 ),
	}
	test.run ( rows )
	test.done ( )
end
