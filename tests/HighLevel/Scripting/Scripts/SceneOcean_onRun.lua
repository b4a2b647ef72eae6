-- "Level" has an ocean of 32 one-unit cells drawn by programs, its grid under the camera at the
-- origin: whole coordinates are its vertices, whose normals the waves tilt.
function Tester.onRun ( )
	local h = application.getCurrentUserScene ( )
	local tilted = 0
	for x = -4, 4 do
		local i, j, k = scene.getOceanNormal ( h, x, 3 )
		test.near ( i * i + j * j + k * k, 1, 0.00002, "squared length at " .. x )
		test.ok ( j > 0, "upward at " .. x )
		if j < 0.9999 then tilted = tilted + 1 end
	end
	test.ok ( tilted > 4, "tilted normals: " .. tilted )
	-- Beyond the grid the surface is flat.
	test.run ( { test.row ( scene.getOceanNormal, { h, 1000, 0 }, 0, 1, 0 ) } )
	test.done ( )
end
